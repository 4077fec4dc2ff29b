#include "GuideTour.h"

#include "GuideShop.h"
#include "ScreenPicture.h"

#include "accounts/windows/ClosingWindow.h"
#include "app/MainWindow.h"
#include "app/MainWindowLoad.h"
#include "app/WindowCatalog.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "invoicing/windows/InvoiceViewWindow.h"
#include "maintenance/windows/PrinterSettingsWindow.h"
#include "reports/windows/DailyReportWindow.h"
#include "reports/windows/DailySaleSummaryWindow.h"
#include "reports/windows/StatementsWindow.h"
#include "security/windows/FeatureCheckWindow.h"
#include "stock/windows/StockEntryWindow.h"
#include "widgets/ReportWindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

// The administrator password of a fresh shop, which also opens the locked features.
const QString FeaturePassword = "1";

[[noreturn]] void stopTour(const QString& what) {
    throw std::runtime_error(qPrintable("The tour stopped: " + what));
}

void waitUntil(const std::function<bool()>& done, const QString& what, int ms = 20000) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > ms)
            stopTour(what);
        QTest::qWait(20);
    }
}

QWidget* focused() {
    return QApplication::focusWidget();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!focused())
        stopTour("no box has the cursor");
    QTest::keyClick(focused(), key, modifiers);
}

// Types into the box that has the cursor and presses Enter, as at the counter.
void typeEnter(const QString& text) {
    if (!text.isEmpty())
        QTest::keyClicks(focused(), text);
    press(Qt::Key_Return);
}

QLineEdit& boxOf(QWidget& window, const QString& name) {
    auto* found = window.findChild<QLineEdit*>(name);
    if (!found)
        stopTour("no box " + name);
    return *found;
}

void waitForCursorIn(QWidget& box, const QString& what) {
    waitUntil([&box] { return focused() == &box; }, "the cursor never reached " + what);
    QTest::qWait(50); // nothing moves the cursor afterwards
}

// Answers a locked feature's password window with the administrator password while `work`
// runs: the window waits for it as a modal dialog.
void withFeaturePassword(const std::function<void()>& work) {
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&poll] {
        auto* check = qobject_cast<FeatureCheckWindow*>(QApplication::activeModalWidget());
        if (!check)
            return;
        poll.stop();
        auto* box = check->findChild<QLineEdit*>("passwordBox");
        QTest::keyClicks(box, FeaturePassword);
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start();
    work();
    poll.stop();
}

} // namespace

GuideTour::GuideTour(GuideShop& shop, const QDir& pictures) : shop(shop), pictures(pictures) {}

GuideTour::~GuideTour() = default;

void GuideTour::run() {
    for (const QVariantList& row :
         shop.db().rows("select Itemcode from stock where Stock > 20 order by Itemcode"))
        itemCodes << row.value(0).toString();
    if (itemCodes.size() < 3)
        stopTour("the sample shop has too few items in stock");

    firstStart();
    counterSale();
    accountSale();
    returnInvoice();
    invoiceView();
    purchase();
    dailyReport();
    dailySaleSummary();
    statements();
    closing();
    printerSettings();
    invoicePrinting();
    closeWindows();
    main.reset();
}

// A fresh shop asks for the login password; it is empty until changed, so Enter logs in and
// the picture menu shows.
void GuideTour::firstStart() {
    MainWindowLoad(shop.session()).run();
    main = std::make_unique<MainWindow>(shop.session(), WindowCatalog::all());
    main->resize(1366, 768);
    main->show();
    main->start();
    // No window manager runs on the virtual display: the window is given the keyboard itself.
    if (!QTest::qWaitForWindowExposed(main.get()))
        stopTour("the main window did not show");
    main->activateWindow();
    if (!QTest::qWaitForWindowActive(main.get()))
        stopTour("the main window did not become active");
    QWidget* login = main->findChild<QLineEdit*>("loginBox");
    if (!login)
        stopTour("no login box at the first start");
    waitForCursorIn(*login, "the login box");
    picture("first-start-login");
    typeEnter("");
    waitUntil([this] { return main->commandAction("Invoice-&1")->isEnabled(); },
              "the menus did not open after the login");
    picture("picture-menu");
}

QWidget& GuideTour::sheetBox(const QString& name) {
    auto* host = main->findChild<InvoiceSheetHost*>();
    if (!host)
        stopTour("no invoice sheet");
    return boxOf(host->sheetWindow(), name);
}

// A counter sale: no account, two items by their codes, F5 saves it.
void GuideTour::counterSale() {
    openCommand("Invoice-&1");
    auto& host = waitForWindow<InvoiceSheetHost>();
    if (auto* work = host.findChild<DayStartBackground*>())
        waitUntil([work] { return work->done(); }, "the day start did not end", 120000);
    waitForCursorIn(sheetBox("accountBox"), "the account box");
    press(Qt::Key_Down);
    waitForCursorIn(sheetBox("code0"), "the first code");
    for (int line = 0; line < 2; ++line) {
        typeEnter(itemCodes[line]); // the price proposed
        typeEnter("");
        typeEnter(QString::number(line + 2)); // the quantity
        typeEnter("");                        // no discount
    }
    picture("counter-sale");
    const int before = invoiceCount();
    press(Qt::Key_F5);
    waitUntil([this, before] { return invoiceCount() > before; }, "the counter sale was not saved");
    picture("counter-sale-saved");
}

// An account sale: the customer's number, a line, F5 on credit, then the money received
// through the recovery box and "Save This".
void GuideTour::accountSale() {
    const QString account =
        shop.db()
            .value("select accno from customer where accno > 3 order by Balance desc, accno")
            .toString();
    if (account.isEmpty())
        stopTour("the sample shop has no account customer");
    press(Qt::Key_F12);
    waitForCursorIn(sheetBox("accountBox"), "the account box of a new invoice");
    typeEnter(account);
    waitForCursorIn(sheetBox("code0"), "the first code of the account sale");
    typeEnter(itemCodes[2]);
    typeEnter("");
    typeEnter("5");
    typeEnter("");
    picture("account-sale");
    press(Qt::Key_F5); // "Is the bill in Credit?" answered Yes
    press(Qt::Key_Home);
    waitForCursorIn(sheetBox("recoveryBox"), "the recovery box");
    typeEnter("500");
    picture("account-payment");
    auto* saveThis = main->findChild<QPushButton*>("saveThisButton");
    if (!saveThis || !saveThis->isEnabled())
        stopTour("\"Save This\" is not there to take the payment");
    saveThis->click();
}

// A return invoice: F7 on a new invoice, the item taken back, F5.
void GuideTour::returnInvoice() {
    press(Qt::Key_F12);
    waitForCursorIn(sheetBox("accountBox"), "the account box of the return");
    press(Qt::Key_F7);
    press(Qt::Key_Down);
    waitForCursorIn(sheetBox("code0"), "the first code of the return");
    typeEnter(itemCodes[0]);
    typeEnter("");
    typeEnter("1");
    typeEnter("");
    picture("return-invoice");
    press(Qt::Key_F5);
    closeWindows();
}

void GuideTour::invoiceView() {
    openCommand("Invoice &View");
    auto& view = waitForWindow<InvoiceViewWindow>();
    waitForCursorIn(boxOf(view, "number"), "the invoice number of the view");
    picture("invoice-view");
    closeWindows();
}

// A supplier's delivery on a stock card: the party, an item with its batch, price, packs and
// expiry month.
void GuideTour::purchase() {
    const QString party =
        shop.db().value("select Name from topay where accno > 0 order by accno").toString();
    openCommand("&Add Stock");
    auto& form = waitForWindow<StockEntryWindow>();
    waitForCursorIn(boxOf(form, "partyCodeBox"), "the party box");
    typeEnter(party.toLower());
    waitForCursorIn(boxOf(form, "code0"), "the first code of the stock card");
    typeEnter(itemCodes[1]);
    typeEnter("B2503"); // the batch
    typeEnter("");      // the retail price as it stands
    typeEnter("");      // the company discount
    typeEnter("");      // the trade price proposed
    typeEnter("12");    // packs
    typeEnter("0");     // bonus
    typeEnter("0");     // loose units
    typeEnter("");      // sales tax
    typeEnter("");      // discount
    typeEnter("");      // units to a pack
    auto* month = form.findChild<QDateEdit*>("monthPicker");
    if (!month || !month->isVisible())
        stopTour("no expiry month to choose");
    month->setDate(QDate(2027, 6, 1));
    QTest::keyClick(month, Qt::Key_Return);
    picture("stock-entry");
    closeWindows();
}

void GuideTour::dailyReport() {
    withFeaturePassword([this] { openCommand("Daily Sale &Report"); });
    waitForWindow<DailyReportWindow>();
    picture("daily-report");
    closeWindows();
}

void GuideTour::dailySaleSummary() {
    withFeaturePassword([this] { openCommand("Daily Sale Report (Short)"); });
    main->activateWindow();
    waitForWindow<DailySaleSummaryWindow>();
    picture("daily-sale-summary");
    closeWindows();
}

void GuideTour::statements() {
    withFeaturePassword([this] { openTool("D. Sale"); });
    main->activateWindow();
    waitForWindow<StatementsWindow>();
    picture("statements");
    closeWindows();
}

void GuideTour::closing() {
    openCommand("Closing");
    waitForWindow<ClosingWindow>();
    picture("closing");
    closeWindows();
}

void GuideTour::printerSettings() {
    openCommand("Printer Settings");
    waitForWindow<PrinterSettingsWindow>();
    picture("printer-settings");
    closeWindows();
}

// The "Invoice Printing" switch, open in the Options menu.
void GuideTour::invoicePrinting() {
    QMenu* options = main->menu("O&ptions");
    if (!options)
        stopTour("no Options menu");
    main->menuBar()->setActiveAction(options->menuAction());
    waitUntil([options] { return options->isVisible(); }, "the Options menu did not open");
    QAction* printing = nullptr;
    for (QAction* each : options->actions())
        if (each->text() == "Invoice Printing")
            printing = each;
    if (!printing || !printing->menu())
        stopTour("no \"Invoice Printing\" in the Options menu");
    options->setActiveAction(printing);
    QTest::keyClick(options, Qt::Key_Right);
    QMenu* styles = printing->menu();
    waitUntil([styles] { return styles->isVisible(); }, "the printing styles did not open");
    picture("invoice-printing");
    QTest::keyClick(styles, Qt::Key_Escape);
    QTest::keyClick(options, Qt::Key_Escape);
}

int GuideTour::invoiceCount() const {
    return shop.db().value("select count(*) from invpar").toInt();
}

void GuideTour::openCommand(const QString& caption) {
    QAction* action = main->commandAction(caption);
    if (!action || !action->isEnabled())
        stopTour("the command " + caption + " is not there");
    action->trigger();
}

void GuideTour::openTool(const QString& caption) {
    QAction* action = main->toolAction(caption);
    if (!action || !action->isEnabled())
        stopTour("the toolbar button " + caption + " is not there");
    action->trigger();
}

void GuideTour::closeWindows() {
    main->workspace()->closeAllSubWindows();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != main.get() && window->isVisible() && !qobject_cast<QMenu*>(window))
            window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
}

template <typename Window> Window& GuideTour::waitForWindow() {
    Window* found = nullptr;
    waitUntil(
        [this, &found] {
            found = main->findChild<Window*>();
            return found && found->isVisible();
        },
        QString("a window did not open (%1)").arg(Window::staticMetaObject.className()));
    QTest::qWait(200); // its first reads and its layout
    return *found;
}

void GuideTour::picture(const QString& name) {
    // Past the invoice sheet's next one-second tick, which settles its "Unsaved Invoice".
    QTest::qWait(1100);
    const QString file = name + ".png";
    ScreenPicture::save(ScreenPicture::take(*main), pictures.filePath(file));
    files << file;
}
