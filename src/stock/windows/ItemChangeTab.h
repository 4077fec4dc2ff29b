#pragma once

#include "stock/StockChange.h"

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class Session;

// The stock change window's "&Item" tab: one item's boxes in Enter order, the picker of the
// items a typed name finds, "Edit Stock" / "Lock Edit", the save and "Cle&ar". The rules are
// StockChange's; the tab holds the controls and turns keys into its calls.
class ItemChangeTab : public QWidget {
    Q_OBJECT

public:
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

    ItemChangeTab(Session& session, QWidget* parent);

    QLineEdit* box(Box which) const { return boxes[which]; }
    QLabel* companyLabel() const { return companyName; }
    QPushButton* editButton() const { return editToggle; }
    QPushButton* saveButton() const { return saveItemButton; }
    QListWidget* picker() const { return pickList; }

    void lookUp();
    void take(int pickRow);
    void toggleEditing();
    void saveItem();
    void clearItem();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterBox(int index);
    void fill(const StockChangeItem& item);
    StockChangeItem typedItem() const;
    void lockBoxes(bool locked);
    void say(const QString& text, const QString& title) const;
    bool guarded(const std::function<void()>& work);

    Session& session;
    StockChange change;
    QList<StockChangeItem> picked;
    bool editing = false;

    QList<QLineEdit*> boxes;
    QLabel* companyName = nullptr;
    QPushButton* editToggle = nullptr;
    QPushButton* saveItemButton = nullptr;
    QPushButton* clearButton = nullptr;
    QListWidget* pickList = nullptr;
};
