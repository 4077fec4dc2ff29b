/*
 * Holds the program's menu and toolbar tables as MenuCommand values built with the chained
 * builders; each table is made once on first use and kept for the program's life. Commands shared
 * by a menu and the toolbar come from one helper, so both carry the same lock, refusal and closing
 * rules. find looks a caption up in the menus only.
 */
#include "app/MenuTree.h"

#include "data/SettingsRow.h"

namespace {

using W = WindowId;
using A = MenuCommand::Action;
using C = MenuCommand::CloseFirst;
// A lock row of AlwaysAsks counts as a lock for hasLock, with no settings row behind it.
constexpr int Always = MenuCommand::AlwaysAsks;

MenuCommand opens(const QString& caption, const QString& shortcut, WindowId window) {
    return MenuCommand::opens(caption, shortcut, window);
}

// These hints are shown above the old-data refusal; commands given an empty hint show the refusal
// line alone.
const QString SheetHint = "Use Invoice View to see old Invoices";
const QString StockEntryHint = "Use Add Stock View to see old Stock Added";
const QString CustomerHint = "Use Customer Report to view customers";
const QString ReportsHint = "Use Reports to View old Inforrmation";

// Each shared command has one helper that both the Open menu and the toolbar use, so a change here
// reaches both.
MenuCommand invoiceSheet() {
    return opens("Invoice-&1", "Ctrl+I", W::InvoiceSheet).refusedWith(SheetHint);
}
// Refused on old data with no hint line and locked by its own settings row; it closes the lockable
// windows only when it opens at once.
MenuCommand changeStock() {
    return opens("Cha&nge Stock", "Ctrl+S", W::StockChange)
        .refusedWith("")
        .locked(SettingsRow::StockChangeLock, "STOCKCHNG", "Stock Change")
        .closing(C::BeforeOpen);
}
// Closes the lockable windows both before the lock test and before opening.
MenuCommand addStockView() {
    return opens("Add &Stock View", "Ctrl+A", W::StockCard)
        .locked(SettingsRow::StockViewLock, "STcard", "Stock View")
        .closing(C::BeforeLockTestAndOpen);
}
// Closes the lockable windows before the lock test, so also when the check is shown instead of the
// window.
MenuCommand invoiceView() {
    return opens("Invoice &View", "Ctrl+W", W::InvoiceView)
        .locked(SettingsRow::InvoiceViewLock, "INVVW", "Invoice View")
        .closing(C::BeforeLockTest);
}
// Locked, but neither refused on old data nor closing any windows first.
MenuCommand ledger() {
    return opens("Led&ger", "Ctrl+G", W::Ledger).locked(SettingsRow::LedgerLock, "LGR", "Ledger");
}
MenuCommand bankStatement() {
    return opens("Bank Statement", "Ctrl+N", W::BankStatement)
        .locked(SettingsRow::BankTransactionLock, "BANK", "Bank Statement");
}
MenuCommand customer() {
    return opens("Custom&er", "Ctrl+H", W::AdditionCard)
        .refusedWith(CustomerHint)
        .locked(SettingsRow::AdditionLock, "ADD", "Addition Section")
        .closing(C::BeforeLockTest);
}
MenuCommand addStock() {
    return opens("&Add Stock", "Ctrl+K", W::StockEntry)
        .refusedWith(StockEntryHint)
        .locked(SettingsRow::StockAdditionLock, "Stock", "Add Stock")
        .closing(C::BeforeOpen);
}
// Shared by the Open menu and the toolbar's Close button.
MenuCommand exit() {
    return MenuCommand::acts("&Exit", "Ctrl+X", A::Exit);
}

// Menus and items keep the order listed here. Credit Debt is a local value; the Add menu's
// Expences repeats its rules and adds onTab(Second) to open the same window on its second tab.
QList<MenuTree::Menu> buildMenus() {
    const MenuCommand creditDebt = opens("Credit &Debt", "Ctrl+B", W::CreditDebt)
                                       .refusedWith(ReportsHint)
                                       .locked(SettingsRow::CreditDebtLock, "crd", "Credit Debit")
                                       .closing(C::BeforeOpen);
    // Customer, Company, Party and Area all open the addition card under the same lock; they
    // differ in caption and in whether old data refuses them. Items without locked, refusedWith or
    // closing open at once with no check, on old data too.
    return {
        {"&Open",
         {
             opens("Administrator", "", W::Administrator).refusedWith(""),
             invoiceSheet(),
             opens("Daily Sale Report (Short)", "", W::DailySaleSummary)
                 .locked(Always, "DSale", "Daily Sale"),
             opens("Salesman Comp", "", W::SalesmanComparison),
             opens("Cash Transactions", "", W::CashTransactions)
                 .locked(Always, "CashTran", "Cash Transaction"),
             changeStock(),
             addStockView(),
             invoiceView(),
             ledger(),
             MenuCommand::acts("&Main Menue", "Ctrl+M", A::MainMenu),
             bankStatement(),
             opens("Daily Sale &Report", "Ctrl+R", W::DailyReport)
                 .locked(SettingsRow::DailySaleLock, "dlrep", "Daily Report"),
             creditDebt,
             opens("&List Making", "Ctrl+L", W::ListMaking).refusedWith("").closing(C::AlwaysFirst),
             opens("&Company Information", "Ctrl+J", W::CompanyInformation)
                 .refusedWith("")
                 .closing(C::AlwaysFirst),
             opens("Closing", "", W::Closing),
             MenuCommand::acts("&Calculator", "Ctrl+T", A::Calculator),
             exit(),
         }},
        {"&Add",
         {
             customer(),
             opens("Company", "", W::AdditionCard)
                 .locked(SettingsRow::AdditionLock, "ADD", "Addition Section"),
             opens("&Party", "", W::AdditionCard)
                 .refusedWith(ReportsHint)
                 .locked(SettingsRow::AdditionLock, "ADD", "Addition Section"),
             opens("Area", "", W::AdditionCard)
                 .locked(SettingsRow::AdditionLock, "ADD", "Addition Section"),
             addStock(),
             opens("&Expences", "", W::CreditDebt)
                 .refusedWith(ReportsHint)
                 .locked(SettingsRow::CreditDebtLock, "crd", "Credit Debit")
                 .closing(C::BeforeOpen)
                 .onTab(MenuCommand::Second),
             opens("Formula", "", W::FormulaList),
         }},
        {"&Report",
         {
             opens("Sale Reports", "", W::SaleReports),
             opens("Invoice Record Print", "Ctrl+F6", W::InvoiceRecord),
             opens("&Invoice Report", "F11", W::InvoiceReport),
             opens("Company &Wise Report", "", W::CompanyWiseReport),
             opens("&Customer Details", "Ctrl+D", W::CustomerDetails),
             opens("&Area wise Customers", "", W::AreaWiseCustomers),
             MenuCommand::acts("Customer Statement", "", A::Nothing),
             opens("Company List", "", W::CompanyList),
             opens("Expiry", "", W::ExpiryReport),
             opens("&Short Listed", "Ctrl+Z", W::ShortListed),
             opens("Stock &Amount Details", "Ctrl+U", W::StockAmountDetails),
             opens("&Total Stock", "Ctrl+O", W::TotalStock),
             opens("All Stock", "", W::StockSummaryAll).under("Stock Summary"),
             opens("Present Stock", "", W::StockSummaryPresent).under("Stock Summary"),
             opens("Stock &Before Today", "Ctrl+F", W::StockBeforeToday),
             opens("&Year Report", "", W::YearReport)
                 .locked(SettingsRow::YearReportLock, "YEARREP", "Year Report"),
             opens("Cl&osing Report", "", W::ClosingReport),
             opens("&Party Accounts Details", "Ctrl+P", W::PartyAccountsDetails),
         }},
        {"&Data",
         {
             opens("Edit Database", "", W::DatabaseChanges),
             opens("&DataBase Settings", "", W::DataSetting),
             opens("Table View", "", W::TableView),
             opens("Check the Books", "", W::BooksCheck),
             MenuCommand::acts("Copy Data Base to C:\\DataManual\\", "", A::CopyDatabase),
             MenuCommand::acts("Second &Place for Copies", "", A::ChooseCopyPlace),
             opens("&Restore a Copy", "", W::RestoreCopy),
         }},
        // Reading only: open from the start, on old data too.
        {"&Help",
         {
             MenuCommand::acts("&User Guide", "", A::UserGuide),
             MenuCommand::acts("&Operating Notes", "", A::OperatingNotes),
             MenuCommand::acts("&About ShopDesk", "", A::About),
         }},
    };
}

// Each button takes a shared helper's command where one exists; New and Save act with Nothing, and
// Close runs the same Exit command as the Open menu.
QList<MenuTree::ToolButton> buildToolbar() {
    return {
        {"New", "1a", "", MenuCommand::acts("New", "", A::Nothing)},
        {"Save", "2a", "", MenuCommand::acts("Save", "", A::Nothing)},
        {"Invoice", "5a", "", invoiceSheet()},
        {"Inv View", "6a", "Invoice View", invoiceView()},
        {"Purch", "7a", "Stock Purchase", addStock()},
        {"Pur View", "8a", "Purchase View", addStockView()},
        {"Ledger", "10a", "", ledger()},
        {"Cust", "11a", "Customer", customer()},
        {"D. Sale", "12a", "Daily Sale",
         opens("D. Sale", "", W::DailySaleStatement)
             .locked(SettingsRow::DailySaleLock, "DSALE2", "Daily Sale")},
        {"Bank", "13a", "Bank Statement", bankStatement()},
        {"Changes", "14a", "Stock Change", changeStock()},
        {"Close", "16a", "Close Program", exit()},
        {"Doctor", "17a", "Shut Down Computer", opens("Doctor", "", W::NumberIssue)},
        {"T.P.D", "19a", "Telephone Directory", opens("T.P.D", "", W::TelephoneDirectory)},
    };
}

} // namespace

// Built on the first call; the static's initialization runs once even with callers on several
// threads, and the list lives until exit.
const QList<MenuTree::Menu>& MenuTree::menus() {
    static const QList<Menu> list = buildMenus();
    return list;
}

const QList<MenuTree::ToolButton>& MenuTree::toolbar() {
    static const QList<ToolButton> list = buildToolbar();
    return list;
}

// Compares whole captions, ampersands included, so "Invoice-&1" matches and "Invoice-1" does not;
// the first match in menu order wins. Toolbar-only commands are not found, and nullptr comes back.
// The pointer stays valid for the program's life.
const MenuCommand* MenuTree::find(const QString& caption) {
    for (const Menu& menu : menus()) {
        for (const MenuCommand& command : menu.items) {
            if (command.caption == caption)
                return &command;
        }
    }
    return nullptr;
}
