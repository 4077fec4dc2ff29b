#pragma once

#include "stock/CodeRenumbering.h"
#include "stock/CompanyItems.h"
#include "stock/StockChange.h"

#include <QList>
#include <QWidget>
#include <functional>

class PagePrinter;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Session;

// "Stock Change Form": one item's boxes, a company's items in an editable list, and the
// renumbering of item and company codes. The rules are StockChange's, CompanyItems' and
// CodeRenumbering's; the window holds the controls and turns keys into their calls.
class StockChangeWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 13;
    // The boxes of the item tab in Enter order.
    enum Box {
        Code,
        Name,
        Batch,
        Expiry,
        Stock,
        Bonus,
        Company,
        Retail,
        CompanyDiscount,
        Trade,
        Discount,
        BonusPrice,
        Cost,
        SalesTax,
        SalePrice,
        Group,
        BoxCount
    };

    explicit StockChangeWindow(Session& session, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return pages; }
    QLineEdit* box(Box which) const { return boxes[which]; }
    QLabel* companyLabel() const { return companyName; }
    QPushButton* editButton() const { return editToggle; }
    QPushButton* saveButton() const { return saveItemButton; }
    QListWidget* picker() const { return pickList; }
    QLineEdit* listCompanyBox() const { return listCompany; }
    QLineEdit* searchBox() const { return search; }
    QTableWidget* itemGrid() const { return grid; }
    QPushButton* printButton() const { return printItems; }
    bool listEditing() const { return gridEditing; }
    // Where the company's items are printed (tests); the session's printer otherwise.
    void setPagePrinter(PagePrinter* printer) { companyItems.setPagePrinter(printer); }
    QLineEdit* previousItemBox() const { return previousItem; }
    QLineEdit* newItemBox() const { return newItem; }
    QLineEdit* itemNameBox() const { return itemName; }
    QPushButton* saveItemCodeButton() const { return saveOne; }
    QLineEdit* previousCompanyBox() const { return previousCompany; }
    QLineEdit* newCompanyBox() const { return newCompany; }
    QLineEdit* companyNameBox() const { return companyNameEdit; }
    QPushButton* saveCompanyCodeButton() const { return saveTwo; }

    // The item tab.
    void lookUp();
    void take(int pickRow);
    void toggleEditing();
    void saveItem();
    void clearItem();
    // The company tab.
    void showCompany();
    // A double-click on the list switches its editing on or off.
    void toggleListEditing();
    // The codes tab.
    void checkPreviousItem();
    void checkNewItem();
    void saveItemCode();
    void checkPreviousCompany();
    void checkNewCompany();
    void saveCompanyCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildItemTab();
    QWidget* buildCompanyTab();
    QWidget* buildCodesTab();
    void enterBox(int index);
    void fill(const StockChangeItem& item);
    StockChangeItem typedItem() const;
    void lockBoxes(bool locked);
    void showItems();
    void itemEdited(int row, int column);
    void showCounters();
    void say(const QString& text, const QString& title) const;
    // Runs a read or write of the window; a failure is said, never thrown on.
    bool guarded(const std::function<void()>& work);

    Session& session;
    StockChange change;
    CompanyItems companyItems;
    CodeRenumbering renumbering;
    QList<StockChangeItem> picked;
    bool editing = false;
    bool filling = false;

    QTabWidget* pages = nullptr;
    QList<QLineEdit*> boxes;
    QLabel* companyName = nullptr;
    QPushButton* editToggle = nullptr;
    QPushButton* saveItemButton = nullptr;
    QPushButton* clearButton = nullptr;
    QListWidget* pickList = nullptr;

    QLineEdit* listCompany = nullptr;
    QLabel* listCompanyName = nullptr;
    QLineEdit* search = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* printItems = nullptr;
    bool gridEditing = false;

    QLineEdit* previousItem = nullptr;
    QLineEdit* newItem = nullptr;
    QLineEdit* itemName = nullptr;
    QPushButton* saveOne = nullptr;
    QLineEdit* previousCompany = nullptr;
    QLineEdit* newCompany = nullptr;
    QLineEdit* companyNameEdit = nullptr;
    QPushButton* saveTwo = nullptr;
    QList<QLabel*> counterLabels;
    QListWidget* companyCounts = nullptr;
};
