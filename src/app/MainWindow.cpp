/*
 * Hosts the program's windows in an MDI work area with the menus, tool bar and status bar. Each
 * menu or tool command goes through runCommand; commands that open windows go through opening,
 * which calls openWindow, which builds the widget from the WindowRegistry and adopt places it. The
 * windows hash maps each sub-window to its WindowId, and syncWindowFlags mirrors it into the
 * session's window-open flags, which other code checks. The password window is kept apart in
 * passwordSubWindow; menus stay disabled until login or until start finds no login needed. Timers
 * refresh the remote print queue, the password notice and the copy-place warning.
 */
#include "app/MainWindow.h"

#include "app/CalculatorLauncher.h"
#include "app/ColourMenu.h"
#include "app/HelpFiles.h"
#include "app/InitialPasswordNotice.h"
#include "app/ManualDataCopy.h"
#include "app/MenuTree.h"
#include "app/OptionsMenu.h"
#include "app/SecurityMenu.h"
#include "app/UserGuideWindow.h"
#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/CopyHistory.h"
#include "data/CopyPlaceChoice.h"
#include "data/Database.h"
#include "data/SessionCount.h"
#include "data/StartSettings.h"
#include "invoicing/RemotePrintQueue.h"
#include "invoicing/RemotePrintServer.h"
#include "invoicing/windows/InvoiceSheetHost.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "maintenance/windows/PrinterSettingsWindow.h"
#include "master/windows/CompanyInformationWindow.h"
#include "printing/PrinterPorts.h"
#include "security/FeatureCheck.h"
#include "security/windows/FeatureCheckWindow.h"
#include "security/windows/PasswordWindow.h"
#include "widgets/BarProgress.h"
#include "widgets/CommandEnterKey.h"
#include "widgets/LockWaitDialog.h"
#include "widgets/MenuKeysFirst.h"
#include "widgets/ReturnToOpener.h"
#include "widgets/SubWindowAccessKeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

constexpr int PasswordWindowFlag = 9;
constexpr int InvoiceSheetFlag = 4;
constexpr int StockEntryFlag = 12;
// The second place for copies is looked at again every hour: a stick may come and go.
constexpr int CopyPlaceCheckMs = 60 * 60 * 1000;

// The picture menu's entries 1 to 8 open what these menu items open; entry 3's check
// carries a title of its own.
MenuCommand pictureEntryCommand(int entry) {
    // Entry numbers 1 to 8 index this list; each caption must name a command MenuTree::find knows,
    // since its result is dereferenced unchecked.
    static const char* const captions[] = {"Invoice-&1",    "&Add Stock",      "Cha&nge Stock",
                                           "Invoice &View", "Add &Stock View", "Daily Sale &Report",
                                           "Credit &Debt",  "Led&ger"};
    MenuCommand command = *MenuTree::find(captions[entry - 1]);
    if (entry == 3)
        command.checkTitle = "Change Stock";
    // Entry 7's check uses a code of its own in place of the menu item's.
    if (entry == 7)
        command.checkCode = "CRD";
    return command;
}

// A sub-window's own menu holds keys of its own (Close on Ctrl+W): they would make the main
// menu's items of the same keys ambiguous, and neither would run.
void leaveKeysToMenus(QMdiSubWindow* sub) {
    // Without a system menu there are no keys to clear.
    if (QMenu* own = sub->systemMenu()) {
        for (QAction* action : own->actions())
            action->setShortcut(QKeySequence());
    }
}

} // namespace

MainWindow::MainWindow(Session& session, WindowRegistry windowRegistry, QWidget* parent)
    : QMainWindow(parent), session(session), registry(std::move(windowRegistry)),
      opening(session, *this), area(new QMdiArea(this)), progress(new QProgressBar(this)) {
    setObjectName("MainWindow");
    setWindowTitle("INVOICE SOFTWARE");
    area->setBackground(QColor(128, 128, 128));
    // A window opened over a maximised one opens as it is. Otherwise the area would restore
    // the maximised entry form first, and moving the focus through its boxes while it does
    // makes the form take the cursor back: the new window ended up behind it.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // A closed window hands the front to the one in front before it, not the oldest one.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(area);
    new SubWindowAccessKeys(area);
    progress->setVisible(false);
    // The bar and lock-wait dialog are handed to the session before any window can start work that
    // reports progress or waits for a lock; the destructor takes both back.
    sessionProgress = std::make_unique<BarProgress>(progress);
    session.setProgress(sessionProgress.get());
    lockWait = std::make_unique<LockWaitDialog>(this, Database(session).where());
    session.setLockWait(lockWait.get());
    statusBar()->addPermanentWidget(progress, 1);
    statusBar()->setSizeGripEnabled(false);
    buildMenus();
    buildToolbar();
    CommandEnterKey::install();
    // Made after buildMenus, since it takes the command actions that only exist then.
    new MenuKeysFirst(this, commandActions.values());
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        // Leaving the administrator window is when its change shows.
        showPasswordState();
        // Windows that open others in the work area (the report windows) add frames too.
        if (sub)
            leaveKeysToMenus(sub);
        // sub is null when no sub-window is active any more.
        if (auto* sheet = sub ? qobject_cast<InvoiceSheetHost*>(sub->widget()) : nullptr)
            sheet->activated();
    });
    printQueueTimer = new QTimer(this);
    printQueueTimer->setInterval(RemotePrintQueue::IntervalMs);
    // The ports are asked for on each use, so printer changes take effect without rebuilding the
    // server.
    printQueue = new RemotePrintServer(
        session, [this] { return PrinterPorts::forSession(this->session); },
        [this](const QString& text) { statusBar()->showMessage(text); }, this);
    connect(printQueueTimer, &QTimer::timeout, printQueue, &RemotePrintServer::tick);
    // What the queue is printing, or that its printer does not answer, stays in sight.
    auto* queueState = new QLabel(this);
    queueState->setObjectName("printQueueState");
    statusBar()->addPermanentWidget(queueState);
    connect(printQueue, &RemotePrintServer::stateChanged, queueState, &QLabel::setText);
    printQueueTimer->start();
    copyPlaceState = new QLabel(this);
    copyPlaceState->setObjectName("copyPlaceState");
    copyPlaceState->setStyleSheet("color: darkred");
    statusBar()->addPermanentWidget(copyPlaceState);
    copyPlaceTimer = new QTimer(this);
    copyPlaceTimer->setInterval(CopyPlaceCheckMs);
    connect(copyPlaceTimer, &QTimer::timeout, this, &MainWindow::showCopyPlaceState);
    copyPlaceTimer->start();
    // Run once now so a warning shows at start, not only after the first hour.
    showCopyPlaceState();
    passwordNotice = std::make_unique<InitialPasswordNotice>(session);
    passwordState = new QLabel(this);
    passwordState->setObjectName("passwordState");
    passwordState->setStyleSheet("color: darkred");
    statusBar()->addPermanentWidget(passwordState);
    // Another counter may change it: looked at again with the print queue's tick.
    connect(printQueueTimer, &QTimer::timeout, this, &MainWindow::showPasswordState);
    showPasswordState();
}

void MainWindow::showPasswordState() {
    // Also guards calls from activation signals that come before the notice is made or after the
    // destructor has released it.
    if (!passwordNotice)
        return;
    const QString notice = passwordNotice->refresh();
    passwordState->setText(notice);
    passwordState->setVisible(!notice.isEmpty());
}

QString MainWindow::passwordStateText() const {
    // isHidden, not isVisible, so the text is reported even while the main window itself is not
    // shown.
    return passwordState && !passwordState->isHidden() ? passwordState->text() : QString();
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Coming back to the program from another application refreshes the notice.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showPasswordState();
}

void MainWindow::showCopyPlaceState() {
    const QString warning =
        CopyHistory(session.folders()).secondPlaceWarning(session.clock().now());
    copyPlaceState->setText(warning);
    copyPlaceState->setVisible(!warning.isEmpty());
}

MainWindow::~MainWindow() {
    // Released first, so activation signals sent while the sub-windows are deleted below find no
    // notice to refresh.
    passwordNotice.reset();
    endSession();
    // The sub-windows report their end to this window: they go while it can still listen.
    delete area;
    session.setProgress(nullptr);
    session.setLockWait(nullptr);
}

QMenu* MainWindow::menu(const QString& title) const {
    return menus.value(title);
}

QAction* MainWindow::commandAction(const QString& caption) const {
    return commandActions.value(caption);
}

QAction* MainWindow::toolAction(const QString& caption) const {
    return toolActions.value(caption);
}

void MainWindow::buildMenus() {
    // Each menu is also kept by title, which is how later code finds it to enable or disable it.
    auto addMenu = [this](const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        menus.insert(title, menu);
        return menu;
    };
    const auto& tree = MenuTree::menus();
    auto addCommands = [this](QMenu* menu, const QList<MenuCommand>& items) {
        QHash<QString, QMenu*> subMenus;
        for (const MenuCommand& command : items) {
            QMenu* target = menu;
            if (!command.subMenu.isEmpty()) {
                // Submenus are made on first use within one list, in order of their first item.
                if (!subMenus.contains(command.subMenu))
                    subMenus.insert(command.subMenu, menu->addMenu(command.subMenu));
                target = subMenus.value(command.subMenu);
            }
            QAction* action = target->addAction(command.caption);
            if (!command.shortcut.isEmpty())
                action->setShortcut(QKeySequence(command.shortcut));
            // A command that opening does not allow stays visible but disabled.
            action->setEnabled(opening.available(command));
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
            // Keyed by caption: a caption used twice keeps only the later action here.
            commandActions.insert(command.caption, action);
        }
    };
    // The tree is not added in its own order: its entries 0, 2, 1 come first, then the built
    // menus, then entries 3 and 4.
    addCommands(addMenu(tree[0].title), tree[0].items); // &Open
    addCommands(addMenu(tree[2].title), tree[2].items); // &Report
    addCommands(addMenu(tree[1].title), tree[1].items); // &Add
    securityMenu = new SecurityMenu(session, addMenu("Security"));
    // The printer settings action is made here so it runs through runCommand like the others, but
    // OptionsMenu decides where it sits.
    QAction* printerSettings = new QAction("Printer Settings", this);
    const MenuCommand printerCommand =
        MenuCommand::opens("Printer Settings", "", WindowId::PrinterSettings);
    printerSettings->setEnabled(opening.available(printerCommand));
    connect(printerSettings, &QAction::triggered, this,
            [this, printerCommand] { runCommand(printerCommand); });
    commandActions.insert(printerCommand.caption, printerSettings);
    optionsMenu = new OptionsMenu(session, addMenu("O&ptions"), printerSettings);
    colourMenu = new ColourMenu(session, addMenu("&Color"));
    addCommands(addMenu(tree[3].title), tree[3].items); // &Data
    addCommands(addMenu(tree[4].title), tree[4].items); // &Help

    connect(optionsMenu, &OptionsMenu::headingsChanged, this, [this] {
        if (PasswordWindow* window = passwordWindow())
            window->applyHeadings();
    });
    connect(optionsMenu, &OptionsMenu::profitHidden, this,
            [this] { Q_EMIT profitVisibilityChanged(false); });
    connect(optionsMenu, &OptionsMenu::profitShowRequested, this,
            [this] { showFeatureCheck("PROFIT2", "Show Profit"); });
    connect(colourMenu, &ColourMenu::colourChanged, this, [this](WindowId id, int) {
        const WindowRegistry::Entry* entry = registry.find(id);
        if (!entry || !entry->onColoursChanged)
            return;
        // Every open window of the recoloured kind is repainted through its registry hook; windows
        // without one are skipped.
        for (QMdiSubWindow* sub : openWindows(id))
            entry->onColoursChanged(sub->widget());
    });

    // Everything but Data and Help waits for enableMainMenus.
    for (const char* title : {"&Open", "&Report", "&Add", "O&ptions", "&Color", "Security"})
        menus.value(title)->setEnabled(false);
}

void MainWindow::buildToolbar() {
    tools = addToolBar("Tools");
    tools->setObjectName("MainToolBar");
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->setMovable(false);
    for (const MenuTree::ToolButton& button : MenuTree::toolbar()) {
        QAction* action = tools->addAction(button.caption);
        action->setObjectName(button.key);
        if (!button.toolTip.isEmpty())
            action->setToolTip(button.toolTip);
        const MenuCommand command = button.command;
        // New has no command of its own: toolbarNew sends it to an open invoice sheet or stock
        // entry form.
        if (button.caption == "New") {
            connect(action, &QAction::triggered, this, &MainWindow::toolbarNew);
        } else {
            action->setEnabled(opening.available(command));
            connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        }
        toolActions.insert(button.caption, action);
    }
    // The whole bar waits for enableMainMenus.
    tools->setEnabled(false);
}

void MainWindow::start() {
    // Both menus read their settings before the password window may need them.
    optionsMenu->load();
    securityMenu->load();
    // A lock row that can not be read asks for the login all the same.
    const bool mainPasswordOn = StartSettings(session).loginRequired();
    // With no login required the window opens unlocked and the menus come on at once; otherwise
    // its loggedIn signal enables them.
    openPasswordWindow(!mainPasswordOn);
    if (!mainPasswordOn)
        enableMainMenus();
}

void MainWindow::enableMainMenus() {
    // In old data mode only Open and Report work; the three items below are also hidden.
    const bool changesAllowed = !session.oldDataMode();
    // A closed period's data has no today, nothing before today and no later closings.
    for (const char* caption : {"&Year Report", "Cl&osing Report", "Stock &Before Today"}) {
        if (QAction* action = commandActions.value(caption))
            action->setVisible(changesAllowed);
    }
    menus.value("&Open")->setEnabled(true);
    menus.value("&Report")->setEnabled(true);
    for (const char* title : {"&Add", "O&ptions", "&Color", "Security", "&Data"})
        menus.value(title)->setEnabled(changesAllowed);
    tools->setEnabled(changesAllowed);
}

void MainWindow::runCommand(const MenuCommand& command) {
    using A = MenuCommand::Action;
    switch (command.action) {
    case A::OpenWindow:
        opening.open(command);
        break;
    case A::MainMenu:
        // Going back to the main menu closes every lockable window and opens the password window
        // unlocked.
        session.resetIdle();
        closeLockableWindows();
        openPasswordWindow(true);
        break;
    case A::Calculator:
        session.resetIdle();
        CalculatorLauncher::launch(session.prompter());
        break;
    case A::Exit:
        close();
        break;
    case A::CopyDatabase:
        // One copy at a time: asked again while it runs, the running copy goes on.
        if (!manualCopy)
            manualCopy = ManualDataCopy(session).start(this);
        break;
    case A::ChooseCopyPlace:
        if (CopyPlaceChoice(session).choose())
            showCopyPlaceState();
        break;
    case A::UserGuide:
        showDocument(HelpFiles::userGuide(), "ShopDesk User Guide");
        break;
    case A::OperatingNotes:
        showDocument(HelpFiles::operatingNotes(), "ShopDesk Operating Notes");
        break;
    case A::About:
        session.prompter().inform(HelpFiles::aboutText(session), "About ShopDesk");
        break;
    case A::Nothing:
        break;
    }
}

void MainWindow::showDocument(const QString& path, const QString& title) {
    // An empty path means HelpFiles found the document in neither place.
    if (path.isEmpty()) {
        session.prompter().inform(QString("%1 is not on this computer: install the ShopDesk "
                                          "package again.")
                                      .arg(title),
                                  title, Prompter::Icon::Warning);
        return;
    }
    (new UserGuideWindow(path, title, this))->show();
}

void MainWindow::toolbarNew() {
    // An invoice sheet is tried before a stock entry form; only the first matching window found in
    // the hash, whose order is not defined, gets New.
    for (int flag : {InvoiceSheetFlag, StockEntryFlag}) {
        // The session flag is checked first, so no search is made while no window of that kind is
        // open.
        if (!session.windowOpen(flag))
            continue;
        for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
            const WindowRegistry::Entry* entry = registry.find(it.value());
            if (entry && entry->flag == flag && entry->onNew) {
                entry->onNew(it.key()->widget());
                return;
            }
        }
    }
}

PasswordWindow* MainWindow::passwordWindow() const {
    return passwordSubWindow ? qobject_cast<PasswordWindow*>(passwordSubWindow->widget()) : nullptr;
}

void MainWindow::openPasswordWindow(bool unlocked) {
    if (passwordSubWindow)
        passwordSubWindow->close();
    auto* window = new PasswordWindow(session, unlocked);
    connect(window, &PasswordWindow::loggedIn, this, &MainWindow::enableMainMenus);
    // Picture entries go to choosePictureEntry; leaving the program and cancelling the login both
    // close the main window.
    connect(window, &PasswordWindow::entryChosen, this, &MainWindow::choosePictureEntry);
    connect(window, &PasswordWindow::leaveProgram, this, &MainWindow::close);
    connect(window, &PasswordWindow::loginCancelled, this, &MainWindow::close);
    passwordSubWindow = area->addSubWindow(window, Qt::FramelessWindowHint);
    leaveKeysToMenus(passwordSubWindow);
    passwordSubWindow->setAttribute(Qt::WA_DeleteOnClose);
    // A closed window is deleted later; by then a new one may have taken its place.
    connect(passwordSubWindow, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone != passwordSubWindow)
            return;
        passwordSubWindow = nullptr;
        // The flag is cleared only when the current password window goes, not an older one.
        session.setWindowOpen(PasswordWindowFlag, false);
    });
    passwordSubWindow->showMaximized();
    session.setWindowOpen(PasswordWindowFlag, true);
    window->setFocus();
}

void MainWindow::choosePictureEntry(int entry) {
    // Entries outside 1 to 8 are ignored, which keeps pictureEntryCommand within its list.
    if (entry < 1 || entry > 8)
        return;
    const MenuCommand command = pictureEntryCommand(entry);
    opening.open(command);
    // The password window closes only when the chosen window actually opened, for example not when
    // its check was refused.
    if (passwordSubWindow && !openWindows(command.window).isEmpty())
        passwordSubWindow->close();
}

bool MainWindow::canOpen(WindowId window) const {
    return registry.contains(window);
}

void MainWindow::openWindow(WindowId window, int tab) {
    const WindowRegistry::Entry* entry = registry.find(window);
    if (!entry)
        return;
    // Windows not marked several open once: a visible one is brought forward.
    if (!entry->several) {
        for (QMdiSubWindow* open : openWindows(window)) {
            // A closed frame waits for its deletion; it is no longer there to show.
            if (!open->isHidden()) {
                bringForward(open, *entry);
                return;
            }
        }
    }
    QWidget* widget = entry->make(session, tab);
    // A registry maker may return null, and then nothing opens.
    if (!widget)
        return;
    adopt(widget, window, *entry);
    // Opening the shop's particulars marks the frame for the rest of the session.
    if (window == WindowId::CompanyInformation)
        setWindowTitle(CompanyInformationWindow::MainWindowTitle);
}

void MainWindow::adopt(QWidget* widget, WindowId id, const WindowRegistry::Entry& entry) {
    // The entry's hook is run before the widget is placed.
    if (entry.opensOthers)
        entry.opensOthers(widget, session, *this);
    // Modal windows become application-modal dialogs outside the work area and the windows hash,
    // so they set no flags.
    if (entry.modal) {
        widget->setParent(this, Qt::Dialog);
        widget->setAttribute(Qt::WA_DeleteOnClose);
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        return;
    }
    // The active window is taken before the new one is added, so ReturnToOpener gets the window
    // the new one was opened from.
    QMdiSubWindow* opener = area->activeSubWindow();
    QMdiSubWindow* sub = area->addSubWindow(widget);
    leaveKeysToMenus(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    ReturnToOpener::install(sub, opener);
    windows.insert(sub, id);
    // Deletion, which comes after close, removes the window from the hash and recomputes the
    // flags.
    connect(sub, &QObject::destroyed, this, [this, sub] {
        windows.remove(sub);
        syncWindowFlags();
    });
    if (auto* sheet = qobject_cast<InvoiceSheetHost*>(widget))
        wireSheet(sub, sheet);
    if (auto* printer = qobject_cast<PrinterSettingsWindow*>(widget))
        connect(printer, &PrinterSettingsWindow::invoicePrintingChanged, optionsMenu,
                &OptionsMenu::load);
    if (entry.onExit)
        entry.onExit(widget, [this] { sheetToFront(); });
    if (entry.maximized)
        sub->showMaximized();
    else
        sub->show();
    // The cursor starts in the window just opened, in the box it names as its first.
    if (widget->focusProxy() && !sub->isAncestorOf(QApplication::focusWidget()))
        widget->setFocus();
    syncWindowFlags();
}

void MainWindow::sheetToFront() {
    // Skipped in old data mode, and while a feature check is pending so the check stays in front.
    if (session.oldDataMode() || session.windowOpen(WindowOpening::CheckPendingFlag))
        return;
    // The first visible sheet in the hash, whose order is not defined, is maximised and activated.
    for (QMdiSubWindow* sheet : openWindows(WindowId::InvoiceSheet)) {
        if (sheet->isHidden())
            continue;
        sheet->showMaximized();
        area->setActiveSubWindow(sheet);
        return;
    }
}

void MainWindow::bringForward(QMdiSubWindow* sub, const WindowRegistry::Entry& entry) {
    // A minimised window is restored as its entry wants, maximised or normal; an open one is only
    // activated.
    if (sub->isMinimized()) {
        if (entry.maximized)
            sub->showMaximized();
        else
            sub->showNormal();
    }
    area->setActiveSubWindow(sub);
}

void MainWindow::wireSheet(QMdiSubWindow* sub, InvoiceSheetHost* sheet) {
    connect(sheet, &InvoiceSheetHost::anotherSheetRequested, this,
            [this] { openWindow(WindowId::InvoiceSheet, 0); });
    // A minimised sheet hides the password window; sheetClosed shows it again while other sheets
    // remain.
    connect(sheet, &InvoiceSheetHost::minimised, this, [this] {
        if (passwordSubWindow)
            passwordSubWindow->hide();
    });
    connect(this, &MainWindow::profitVisibilityChanged, sheet,
            [sheet](bool visible) { sheet->sheetWindow().setProfitVisible(visible); });
    connect(sheet, &InvoiceSheetHost::closing, this, [this, sub] { sheetClosed(sub); });
}

// The last sheet closed brings the main menu back in full; otherwise only its menu shows.
void MainWindow::sheetClosed(QMdiSubWindow* sub) {
    // A closed frame is deleted later; it stops counting now.
    windows.remove(sub);
    // Flags are recomputed at once, without waiting for deletion.
    syncWindowFlags();
    // With sheets still open, the hidden password window is shown again rather than made anew.
    if (openWindows(WindowId::InvoiceSheet).isEmpty())
        openPasswordWindow(true);
    else if (passwordSubWindow)
        passwordSubWindow->show();
}

QList<QMdiSubWindow*> MainWindow::openWindows(WindowId id) const {
    QList<QMdiSubWindow*> found;
    // A linear scan of the hash; the order of the result is not defined.
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
        if (it.value() == id)
            found << it.key();
    }
    return found;
}

// A window's flag is set while one of its windows is open, whatever cleared it meanwhile.
void MainWindow::syncWindowFlags() {
    // Flags only of the listed kinds are rewritten; any other flag keeps whatever the session
    // holds. Example: with two sheets open and one closed, the sheet's flag stays set because the
    // other is still in the hash.
    QSet<int> owned;
    QSet<int> open;
    for (auto it = windows.cbegin(); it != windows.cend(); ++it) {
        if (const WindowRegistry::Entry* entry = registry.find(it.value());
            entry && entry->flag >= 0)
            open.insert(entry->flag);
    }
    for (WindowId id :
         {WindowId::InvoiceSheet, WindowId::StockEntry, WindowId::StockCard, WindowId::StockChange,
          WindowId::InvoiceView, WindowId::Ledger, WindowId::CreditDebt, WindowId::DailyReport,
          WindowId::ListMaking, WindowId::CompanyInformation, WindowId::DatabaseChanges}) {
        if (const WindowRegistry::Entry* entry = registry.find(id); entry && entry->flag >= 0)
            owned.insert(entry->flag);
    }
    for (int flag : owned)
        session.setWindowOpen(flag, open.contains(flag));
    // The password window's flag follows the pointer, not the hash.
    session.setWindowOpen(PasswordWindowFlag, passwordSubWindow != nullptr);
}

void MainWindow::dataSwitched() {
    // Every window that writes holds figures of the data it was opened on.
    const auto subWindows = windows.keys();
    for (QMdiSubWindow* sub : subWindows) {
        switch (windows.value(sub)) {
        case WindowId::CreditDebt:
        case WindowId::InvoiceSheet:
        case WindowId::StockEntry:
        case WindowId::StockChange:
        case WindowId::CompanyInformation:
            sub->close();
            break;
        default:
            break;
        }
    }
    // Menus are recomputed only if they were already on, so a switch into or out of old data mode
    // shows in them; before login they stay off.
    if (menus.value("&Open")->isEnabled())
        enableMainMenus();
    openPasswordWindow(true);
}

void MainWindow::closeLockableWindows() {
    // A copy again, since closing can change the hash.
    const auto subWindows = windows.keys();
    for (QMdiSubWindow* sub : subWindows) {
        const WindowRegistry::Entry* entry = registry.find(windows.value(sub));
        if (entry && entry->lockable)
            sub->close();
    }
    if (passwordSubWindow)
        passwordSubWindow->close();
    // These flags are cleared outright; syncWindowFlags then sets again those whose windows are
    // still open.
    for (int flag : {0, 2, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
        session.setWindowOpen(flag, false);
    syncWindowFlags();
}

void MainWindow::closeActiveWindow() {
    if (QMdiSubWindow* active = area->activeSubWindow())
        active->close();
}

void MainWindow::showFeatureCheck(const QString& code, const QString& title) {
    // Set before the modal check runs, so sheetToFront leaves the check in front.
    session.setWindowOpen(WindowOpening::CheckPendingFlag, true);
    FeatureCheckWindow check(
        session, code, title,
        [this](const QString& passed) {
            // A passed check closes every lockable window before the checked command opens.
            closeLockableWindows();
            opening.openChecked(passed);
            // Passing the profit check reloads the options menu so it shows the new state.
            if (passed.toUpper() == "PROFIT2")
                optionsMenu->load();
        },
        this);
    check.exec();
    // The flags are recomputed from the open windows once the check has closed.
    syncWindowFlags();
}

void MainWindow::showProfit() {
    // Each open invoice sheet receives this through the connection made in wireSheet.
    Q_EMIT profitVisibilityChanged(true);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The session count is lowered before the window accepts the close.
    endSession();
    event->accept();
}

void MainWindow::endSession() {
    // Lowers the session count in the data file for this session.
    SessionCount::lower(Database(session), session);
}
