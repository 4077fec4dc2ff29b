/*
 * Builds the table, keyed by WindowId, that tells the main window how to make each window it can
 * open. Each entry's make callback creates the widget from the session and an int, and returns
 * nullptr when it refuses. Entries also carry flags (maximized, modal, several, lockable) and a
 * window flag for the code that opens them. Optional hooks wire a new window after it is made.
 * onNew and onColoursChanged call the window's own methods, and onExit ties its leave signal to
 * bringing the invoice sheet forward. opensOthers connects its signals to the host or to sibling
 * windows.
 */
#include "app/WindowCatalog.h"

#include "accounts/windows/BankStatementWindow.h"
#include "accounts/windows/BillPaymentWindow.h"
#include "accounts/windows/CashTransactionsWindow.h"
#include "accounts/windows/ClosingWindow.h"
#include "accounts/windows/CreditDebtWindow.h"
#include "accounts/windows/LedgerWindow.h"
#include "app/MenuTree.h"
#include "app/WindowHost.h"
#include "app/WindowOpening.h"
#include "app/WindowRegistry.h"
#include "base/OldDataRefusal.h"
#include "base/Session.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "invoicing/windows/InvoiceViewWindow.h"
#include "maintenance/BooksCheckReport.h"
#include "maintenance/CopyRestore.h"
#include "maintenance/windows/DataSettingWindow.h"
#include "maintenance/windows/DatabaseChangesWindow.h"
#include "maintenance/windows/PrinterSettingsWindow.h"
#include "maintenance/windows/RestoreCopyWindow.h"
#include "maintenance/windows/TableViewWindow.h"
#include "master/windows/AdditionCardWindow.h"
#include "master/windows/CompanyInformationWindow.h"
#include "master/windows/FormulaListWindow.h"
#include "master/windows/TelephoneDirectoryWindow.h"
#include "reports/AccountListReports.h"
#include "reports/ShortListReport.h"
#include "reports/StockReports.h"
#include "reports/StockSummaryReport.h"
#include "reports/YearReports.h"
#include "reports/windows/CustomerReportWindow.h"
#include "reports/windows/DailyReportWindow.h"
#include "reports/windows/DailySaleSummaryWindow.h"
#include "reports/windows/InvoiceRecordWindow.h"
#include "reports/windows/InvoiceReportWindow.h"
#include "reports/windows/SaleReportWindow.h"
#include "reports/windows/SalesmanWindow.h"
#include "reports/windows/StatementsWindow.h"
#include "reports/windows/YearReportWindow.h"
#include "security/windows/AdministratorWindow.h"
#include "stock/windows/ExpiryReportWindow.h"
#include "stock/windows/NumberIssueWindow.h"
#include "stock/windows/OrderListWindow.h"
#include "stock/windows/StockCardViewWindow.h"
#include "stock/windows/StockChangeWindow.h"
#include "stock/windows/StockEntryWindow.h"

#include "widgets/ReportWindow.h"

#include <QPrinterInfo>
#include <memory>

namespace {

// A command of the "&Report" menu: its report in the report window, read at once.
WindowRegistry::Entry menuReport(std::function<ReportDescription(Session&)> describe) {
    WindowRegistry::Entry entry;
    // describe runs each time the window is made, not once here. A description that reads the
    // session, like the thermal stock amount, therefore reflects the state at opening.
    entry.make = [describe = std::move(describe)](Session& session, int) -> QWidget* {
        const ReportDescription report = describe(session);
        // The report starts from its own defaults, and refresh() fills it before the widget is
        // returned.
        auto* made = new ReportWindow(session, report, report.defaults);
        made->refresh();
        return made;
    };
    entry.maximized = true;
    return entry;
}

void addMenuReports(WindowRegistry& registry) {
    // The menu reports differ only in their description; all of them open maximized and already
    // filled.
    registry.add(WindowId::CompanyWiseReport,
                 menuReport([](Session&) { return StockReports::companyStock(); }));
    registry.add(WindowId::AreaWiseCustomers,
                 menuReport([](Session&) { return AccountListReports::areaCustomers(); }));
    registry.add(WindowId::CompanyList,
                 menuReport([](Session&) { return StockReports::companyList(); }));
    registry.add(WindowId::ShortListed,
                 menuReport([](Session&) { return ShortListReport::description(); }));
    registry.add(WindowId::StockAmountDetails, menuReport([](Session& session) {
                     // This is the only menu report that reads the session to build its
                     // description.
                     return StockReports::stockAmount(StockReports::thermalStockAmount(session));
                 }));
    registry.add(WindowId::TotalStock,
                 menuReport([](Session&) { return StockReports::totalStock(); }));
    registry.add(WindowId::StockSummaryAll,
                 menuReport([](Session&) { return StockSummaryReport::description(false); }));
    registry.add(WindowId::StockSummaryPresent,
                 menuReport([](Session&) { return StockSummaryReport::description(true); }));
    registry.add(WindowId::StockBeforeToday,
                 menuReport([](Session&) { return StockReports::stockBeforeToday(); }));
    registry.add(WindowId::ClosingReport,
                 menuReport([](Session&) { return AccountListReports::closings(); }));
    registry.add(WindowId::PartyAccountsDetails,
                 menuReport([](Session&) { return AccountListReports::partyAccounts(); }));
}

} // namespace

WindowRegistry WindowCatalog::all() {
    WindowRegistry registry;

    WindowRegistry::Entry administrator;
    // Every make here ignores the int except Credit Debt's, which takes it as the tab.
    administrator.make = [](Session& session, int) { return new AdministratorWindow(session); };
    registry.add(WindowId::Administrator, administrator);

    WindowRegistry::Entry additionCard;
    additionCard.make = [](Session& session, int) { return new AdditionCardWindow(session); };
    registry.add(WindowId::AdditionCard, additionCard);

    WindowRegistry::Entry companyInformation;
    companyInformation.make = [](Session& session, int) {
        return new CompanyInformationWindow(session);
    };
    companyInformation.flag = CompanyInformationWindow::WindowFlag;
    companyInformation.maximized = true;
    companyInformation.lockable = true;
    registry.add(WindowId::CompanyInformation, companyInformation);

    WindowRegistry::Entry cashTransactions;
    cashTransactions.make = [](Session& session, int) {
        return new CashTransactionsWindow(session);
    };
    cashTransactions.maximized = true;
    registry.add(WindowId::CashTransactions, cashTransactions);

    WindowRegistry::Entry formulaList;
    formulaList.make = [](Session& session, int) { return new FormulaListWindow(session); };
    registry.add(WindowId::FormulaList, formulaList);

    WindowRegistry::Entry telephoneDirectory;
    telephoneDirectory.make = [](Session& session, int) {
        return new TelephoneDirectoryWindow(session);
    };
    telephoneDirectory.maximized = true;
    registry.add(WindowId::TelephoneDirectory, telephoneDirectory);

    WindowRegistry::Entry bankStatement;
    bankStatement.make = [](Session& session, int) { return new BankStatementWindow(session); };
    bankStatement.maximized = true;
    registry.add(WindowId::BankStatement, bankStatement);

    WindowRegistry::Entry salesman;
    salesman.make = [](Session& session, int) { return new SalesmanWindow(session); };
    salesman.maximized = true;
    registry.add(WindowId::SalesmanComparison, salesman);

    WindowRegistry::Entry printerSettings;
    printerSettings.make = [](Session& session, int) {
        // The printer names are read at each opening, so a printer added while the program runs
        // shows up the next time.
        return new PrinterSettingsWindow(session, QPrinterInfo::availablePrinterNames());
    };
    registry.add(WindowId::PrinterSettings, printerSettings);

    // "&Exit" brings the invoice sheet back to the front.
    WindowRegistry::Entry databaseChanges;
    databaseChanges.make = [](Session& session, int) { return new DatabaseChangesWindow(session); };
    databaseChanges.flag = DatabaseChangesWindow::WindowFlag;
    // onExit receives the action that brings the invoice sheet forward and ties it to the window's
    // exitChosen. made is the connection's context, so the link ends with the window.
    databaseChanges.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        // qobject_cast gives nullptr for any other widget, and then nothing is connected.
        if (auto* made = qobject_cast<DatabaseChangesWindow*>(window))
            QObject::connect(made, &DatabaseChangesWindow::exitChosen, made,
                             std::move(sheetToFront));
    };
    registry.add(WindowId::DatabaseChanges, databaseChanges);

    WindowRegistry::Entry tableView;
    // It reads every table: the administrator's alone, even before the login.
    tableView.make = [](Session& session, int) -> QWidget* {
        // A refused admission makes no window, because the check runs before any widget exists.
        if (!TableQuery::admitted(session))
            return nullptr;
        return new TableViewWindow(session);
    };
    registry.add(WindowId::TableView, tableView);
    // Books Check is built like the Report menu's reports, through menuReport.
    registry.add(WindowId::BooksCheck,
                 menuReport([](Session&) { return BooksCheckReport::description(); }));

    WindowRegistry::Entry dataSetting;
    dataSetting.make = [](Session& session, int) { return new DataSettingWindow(session); };
    // A committed reset shows every open invoice sheet's profit and invoice number afresh.
    dataSetting.opensOthers = [](QWidget* window, Session&, WindowHost&) {
        auto* made = qobject_cast<DataSettingWindow*>(window);
        if (!made)
            return;
        // window() is the top-level window holding the new window, so only sheets under that same
        // window are told.
        QObject::connect(made, &DataSettingWindow::dataReset, made, [made] {
            for (InvoiceSheetHost* sheet : made->window()->findChildren<InvoiceSheetHost*>())
                sheet->booksRestarted();
        });
    };
    registry.add(WindowId::DataSetting, dataSetting);

    WindowRegistry::Entry restoreCopy;
    restoreCopy.make = [](Session& session, int) -> QWidget* {
        if (!CopyRestore::admitted(session))
            return nullptr;
        return new RestoreCopyWindow(session);
    };
    // The open invoice sheets show the restored data's profit and invoice number.
    restoreCopy.opensOthers = [](QWidget* window, Session&, WindowHost&) {
        auto* made = qobject_cast<RestoreCopyWindow*>(window);
        if (!made)
            return;
        // As with the data reset, booksRestarted is called on every sheet found under the same
        // top-level window.
        QObject::connect(made, &RestoreCopyWindow::restored, made, [made] {
            for (InvoiceSheetHost* sheet : made->window()->findChildren<InvoiceSheetHost*>())
                sheet->booksRestarted();
        });
    };
    registry.add(WindowId::RestoreCopy, restoreCopy);

    // The sheets opened through this registry share one count.
    auto sheets = std::make_shared<OpenSheets>();
    WindowRegistry::Entry invoiceSheet;
    invoiceSheet.make = [sheets](Session& session, int) -> QWidget* {
        // Every new sheet must first pass admit on the shared count. A refusal returns nullptr and
        // makes no host.
        if (!sheets->admit(session.prompter()))
            return nullptr;
        return new InvoiceSheetHost(session, sheets);
    };
    invoiceSheet.flag = InvoiceSheetHost::WindowFlag;
    invoiceSheet.maximized = true;
    // This is the only entry here marked several.
    invoiceSheet.several = true;
    // onNew starts a new invoice on the sheet window inside the host, not on the host itself.
    invoiceSheet.onNew = [](QWidget* window) {
        if (auto* host = qobject_cast<InvoiceSheetHost*>(window))
            host->sheetWindow().newInvoice();
    };
    invoiceSheet.onColoursChanged = [](QWidget* window) {
        if (auto* host = qobject_cast<InvoiceSheetHost*>(window))
            host->sheetWindow().applyColours();
    };
    invoiceSheet.opensOthers = [](QWidget* window, Session&, WindowHost& host) {
        if (auto* sheet = qobject_cast<InvoiceSheetHost*>(window))
            QObject::connect(sheet, &InvoiceSheetHost::reportsRequested, sheet,
                             [&host] { host.openWindow(WindowId::DailySaleStatement, 0); });
    };
    registry.add(WindowId::InvoiceSheet, invoiceSheet);

    WindowRegistry::Entry stockEntry;
    stockEntry.make = [](Session& session, int) { return new StockEntryWindow(session); };
    stockEntry.flag = StockEntryWindow::WindowFlag;
    stockEntry.maximized = true;
    // Among the stock windows, only stock entry also takes onNew and onColoursChanged, which call
    // its newCard and applyColours.
    stockEntry.lockable = true;
    stockEntry.onNew = [](QWidget* window) {
        if (auto* form = qobject_cast<StockEntryWindow*>(window))
            form->newCard();
    };
    stockEntry.onColoursChanged = [](QWidget* window) {
        if (auto* form = qobject_cast<StockEntryWindow*>(window))
            form->applyColours();
    };
    // "&Close" brings the invoice sheet back to the front.
    stockEntry.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        if (auto* form = qobject_cast<StockEntryWindow*>(window))
            QObject::connect(form, &StockEntryWindow::exitChosen, form, std::move(sheetToFront));
    };
    registry.add(WindowId::StockEntry, stockEntry);

    // "&Close" brings the invoice sheet back to the front.
    WindowRegistry::Entry stockCard;
    stockCard.make = [](Session& session, int) { return new StockCardViewWindow(session); };
    stockCard.flag = StockCardViewWindow::WindowFlag;
    stockCard.maximized = true;
    stockCard.lockable = true;
    stockCard.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        if (auto* made = qobject_cast<StockCardViewWindow*>(window))
            QObject::connect(made, &StockCardViewWindow::exitChosen, made, std::move(sheetToFront));
    };
    registry.add(WindowId::StockCard, stockCard);

    WindowRegistry::Entry expiryReport;
    // Expiry Report carries no flag or hook and opens with the entry's default settings.
    expiryReport.make = [](Session& session, int) { return new ExpiryReportWindow(session); };
    registry.add(WindowId::ExpiryReport, expiryReport);
    // "&Cancel" and "&Close" bring the invoice sheet back to the front.
    WindowRegistry::Entry listMaking;
    listMaking.make = [](Session& session, int) { return new OrderListWindow(session); };
    listMaking.flag = OrderListWindow::WindowFlag;
    listMaking.maximized = true;
    listMaking.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        if (auto* made = qobject_cast<OrderListWindow*>(window))
            QObject::connect(made, &OrderListWindow::exitChosen, made, std::move(sheetToFront));
    };
    registry.add(WindowId::ListMaking, listMaking);

    WindowRegistry::Entry stockChange;
    stockChange.make = [](Session& session, int) { return new StockChangeWindow(session); };
    stockChange.flag = StockChangeWindow::WindowFlag;
    stockChange.maximized = true;
    stockChange.lockable = true;
    // Stock Change has no onExit hook, so nothing is connected to bring the sheet forward when it
    // ends.
    registry.add(WindowId::StockChange, stockChange);

    WindowRegistry::Entry numberIssue;
    numberIssue.make = [](Session& session, int) { return new NumberIssueWindow(session); };
    registry.add(WindowId::NumberIssue, numberIssue);

    // "&Close" and F1 bring the invoice sheet back to the front.
    WindowRegistry::Entry invoiceView;
    invoiceView.make = [](Session& session, int) { return new InvoiceViewWindow(session); };
    invoiceView.flag = InvoiceViewWindow::WindowFlag;
    invoiceView.maximized = true;
    invoiceView.lockable = true;
    invoiceView.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        if (auto* made = qobject_cast<InvoiceViewWindow*>(window))
            QObject::connect(made, &InvoiceViewWindow::exitChosen, made, std::move(sheetToFront));
    };
    // A return made in the view shows the day's profit and local sale on every open sheet.
    invoiceView.opensOthers = [](QWidget* window, Session&, WindowHost&) {
        auto* made = qobject_cast<InvoiceViewWindow*>(window);
        if (!made)
            return;
        QObject::connect(
            made, &InvoiceViewWindow::returnPosted, made, [made](const InvoiceSaved& result) {
                for (InvoiceSheetHost* sheet : made->window()->findChildren<InvoiceSheetHost*>())
                    sheet->dayFiguresMoved(result);
            });
    };
    registry.add(WindowId::InvoiceView, invoiceView);

    // "Credit &Debt" opens the first tab, "&Expences" the second.
    WindowRegistry::Entry creditDebt;
    creditDebt.make = [](Session& session, int tab) { return new CreditDebtWindow(session, tab); };
    creditDebt.flag = CreditDebtWindow::WindowFlag;
    creditDebt.maximized = true;
    creditDebt.lockable = true;
    registry.add(WindowId::CreditDebt, creditDebt);

    WindowRegistry::Entry ledger;
    ledger.make = [](Session& session, int) { return new LedgerWindow(session); };
    ledger.flag = LedgerWindow::WindowFlag;
    ledger.maximized = true;
    ledger.lockable = true;
    ledger.onExit = [](QWidget* window, std::function<void()> sheetToFront) {
        if (auto* made = qobject_cast<LedgerWindow*>(window))
            QObject::connect(made, &LedgerWindow::exitChosen, made, std::move(sheetToFront));
    };
    registry.add(WindowId::Ledger, ledger);

    WindowRegistry::Entry dailyReport;
    dailyReport.make = [](Session& session, int) { return new DailyReportWindow(session); };
    dailyReport.flag = DailyReportWindow::WindowFlag;
    dailyReport.maximized = true;
    dailyReport.lockable = true;
    // "Show Year &Report" opens the year report as the "&Year Report" menu item does: through
    // the password check while the Year Report lock is on.
    dailyReport.opensOthers = [](QWidget* window, Session& session, WindowHost& host) {
        auto* made = qobject_cast<DailyReportWindow*>(window);
        if (!made)
            return;
        QObject::connect(made, &DailyReportWindow::yearReportChosen, made, [&session, &host] {
            // The caption must match the menu item's exactly, ampersand included. If find returns
            // nullptr, the button opens nothing.
            if (const MenuCommand* yearReport = MenuTree::find("&Year Report"))
                WindowOpening(session, host).open(*yearReport);
        });
        // The sale tab's first visit opens the statements window beside it.
        QObject::connect(made, &DailyReportWindow::statementsWindowWanted, made,
                         [&host] { host.openWindow(WindowId::DailySaleStatement, 0); });
    };
    registry.add(WindowId::DailyReport, dailyReport);

    WindowRegistry::Entry yearReport;
    yearReport.make = [](Session& session, int) -> QWidget* {
        // This window is made through its static open rather than through new.
        return YearReportWindow::open(session);
    };
    yearReport.maximized = true;
    registry.add(WindowId::YearReport, yearReport);
    addMenuReports(registry);

    WindowRegistry::Entry dailySaleSummary;
    dailySaleSummary.make = [](Session& session, int) {
        return new DailySaleSummaryWindow(session);
    };
    dailySaleSummary.maximized = true;
    registry.add(WindowId::DailySaleSummary, dailySaleSummary);

    WindowRegistry::Entry invoiceRecord;
    invoiceRecord.make = [](Session& session, int) { return new InvoiceRecordWindow(session); };
    invoiceRecord.maximized = true;
    registry.add(WindowId::InvoiceRecord, invoiceRecord);

    WindowRegistry::Entry saleReports;
    saleReports.make = [](Session& session, int) { return new SaleReportWindow(session); };
    saleReports.maximized = true;
    registry.add(WindowId::SaleReports, saleReports);

    WindowRegistry::Entry invoiceReport;
    invoiceReport.make = [](Session& session, int) { return new InvoiceReportWindow(session); };
    invoiceReport.maximized = true;
    registry.add(WindowId::InvoiceReport, invoiceReport);

    WindowRegistry::Entry customerDetails;
    customerDetails.make = [](Session& session, int) { return new CustomerReportWindow(session); };
    // Customer Details and Closing are the only entries marked modal.
    customerDetails.modal = true;
    registry.add(WindowId::CustomerDetails, customerDetails);

    WindowRegistry::Entry closing;
    closing.make = [](Session& session, int) { return new ClosingWindow(session); };
    closing.modal = true;
    // Connecting to a closed period or back: the main window closes its writing windows and
    // switches its menus to the data now connected.
    closing.opensOthers = [](QWidget* window, Session&, WindowHost& host) {
        auto* made = qobject_cast<ClosingWindow*>(window);
        if (!made)
            return;
        // host is captured by reference. The closing window is the context, so the link lasts only
        // while that window exists.
        QObject::connect(made, &ClosingWindow::dataSwitched, made,
                         [&host] { host.dataSwitched(); });
    };
    registry.add(WindowId::Closing, closing);

    WindowRegistry::Entry statements;
    // Registered as the Daily Sale Statement, the id that the invoice sheet's and the daily
    // report's hooks open.
    statements.make = [](Session& session, int) { return new StatementsWindow(session); };
    statements.maximized = true;
    // "&Load Record" takes the chosen bill to the payment window, refused on old data; each
    // payment refreshes the bills list behind it.
    statements.opensOthers = [](QWidget* window, Session& session, WindowHost&) {
        auto* made = qobject_cast<StatementsWindow*>(window);
        if (!made)
            return;
        // The slot runs for each Load Record choice; made is both the connection's context and the
        // payment dialog's parent.
        QObject::connect(made, &StatementsWindow::loadRecordChosen, made,
                         [made, &session](const PendingBill& bill) {
                             // A payment changes the data: an old closing's bills are shown,
                             // never paid.
                             if (OldDataRefusal::refused(session))
                                 return;
                             // The payment dialog lives on the stack, and exec() blocks until it
                             // closes. The dialog and its connection therefore end when the slot
                             // returns.
                             BillPaymentWindow payment(session, bill, made);
                             // showList runs on made for each payment posted while the dialog is
                             // open.
                             QObject::connect(&payment, &BillPaymentWindow::paymentPosted, made,
                                              &StatementsWindow::showList);
                             payment.exec();
                         });
    };
    registry.add(WindowId::DailySaleStatement, statements);

    // The registry is returned by value; inside it, only the invoice sheets' shared count is held
    // by pointer.
    return registry;
}
