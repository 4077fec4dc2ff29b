#pragma once

#include "stock/windows/CodeChangesTab.h"
#include "stock/windows/CompanyItemsTab.h"
#include "stock/windows/ItemChangeTab.h"

#include <QWidget>

class PagePrinter;
class QTabWidget;
class Session;

// "Stock Change Form": one item's boxes, a company's items in an editable list, and the
// renumbering of item and company codes, one tab each (ItemChangeTab, CompanyItemsTab,
// CodeChangesTab). The window puts the cursor in a tab's first box as it comes up; opening it
// reads a page of the list, the counters when their tab first shows, and writes nothing.
class StockChangeWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 13;
    using Box = ItemChangeTab::Box;
    using enum ItemChangeTab::Box;

    explicit StockChangeWindow(Session& session, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return pages; }
    ItemChangeTab* itemTab() const { return item; }
    CompanyItemsTab* companyTab() const { return companyList; }
    CodeChangesTab* codesTab() const { return codes; }

    QLineEdit* box(Box which) const { return item->box(which); }
    QLabel* companyLabel() const { return item->companyLabel(); }
    QPushButton* editButton() const { return item->editButton(); }
    QPushButton* saveButton() const { return item->saveButton(); }
    QListWidget* picker() const { return item->picker(); }
    QLineEdit* listCompanyBox() const { return companyList->companyBox(); }
    QLineEdit* searchBox() const { return companyList->searchBox(); }
    QTableWidget* itemGrid() const { return companyList->itemGrid(); }
    QPushButton* printButton() const { return companyList->printButton(); }
    bool listEditing() const { return companyList->listEditing(); }
    // Where the company's items are printed (tests); the session's printer otherwise.
    void setPagePrinter(PagePrinter* printer) { companyList->setPagePrinter(printer); }
    QLineEdit* previousItemBox() const { return codes->previousItemBox(); }
    QLineEdit* newItemBox() const { return codes->newItemBox(); }
    QLineEdit* itemNameBox() const { return codes->itemNameBox(); }
    QPushButton* saveItemCodeButton() const { return codes->saveItemCodeButton(); }
    QLineEdit* previousCompanyBox() const { return codes->previousCompanyBox(); }
    QLineEdit* newCompanyBox() const { return codes->newCompanyBox(); }
    QLineEdit* companyNameBox() const { return codes->companyNameBox(); }
    QPushButton* saveCompanyCodeButton() const { return codes->saveCompanyCodeButton(); }

private:
    QTabWidget* pages = nullptr;
    ItemChangeTab* item = nullptr;
    CompanyItemsTab* companyList = nullptr;
    CodeChangesTab* codes = nullptr;
    bool countersShown = false;
};
