/*
 * Turns a menu command into an opened window by the main window's rules. `open` refuses old-data
 * commands, tells the user when the window is not registered, resets idle time, closes lockable
 * windows as `closeFirst` asks, and either raises the feature-password check or opens the window.
 * After a check passes, `openChecked` maps its code, in any case, to a window, or to the profit
 * view for the two profit codes.
 */
#include "app/WindowOpening.h"

#include "app/WindowHost.h"
#include "base/OldDataRefusal.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsStore.h"

#include <QHash>

namespace {

// `closeActiveFirst` closes the active window before opening; only DLREP sets it.
struct CheckedTarget {
    WindowId window;
    int tab = 0;
    bool closeActiveFirst = false;
};

// What a passed check opens, by its code in capitals.
const QHash<QString, CheckedTarget>& checkedTargets() {
    // Built once, on the first call.
    static const QHash<QString, CheckedTarget> targets{
        {"STOCK", {WindowId::StockEntry}},       {"STCARD", {WindowId::StockCard}},
        {"BANK", {WindowId::BankStatement}},     {"ADD", {WindowId::AdditionCard}},
        {"YEARREP", {WindowId::YearReport}},     {"SALE", {WindowId::SaleReports}},
        {"STOCKCHNG", {WindowId::StockChange}},  {"DLREP", {WindowId::DailyReport, 0, true}},
        {"CRD", {WindowId::CreditDebt}},         {"LGR", {WindowId::Ledger}},
        {"DSALE", {WindowId::DailySaleSummary}}, {"DSALE2", {WindowId::DailySaleStatement}},
        {"INVVW", {WindowId::InvoiceView}},      {"CASHTRAN", {WindowId::CashTransactions}},
    };
    return targets;
}

} // namespace

WindowOpening::WindowOpening(Session& session, WindowHost& host) : session(session), host(host) {}

bool WindowOpening::available(const MenuCommand& command) const {
    return command.action != MenuCommand::Action::OpenWindow || host.canOpen(command.window);
}

bool WindowOpening::locked(const MenuCommand& command) const {
    // AlwaysAsks shows the check whatever the settings hold.
    if (command.lockRow == MenuCommand::AlwaysAsks)
        return true;
    // The lock flag is read from the settings on every call, so a changed setting counts at once.
    return command.hasLock() && SettingsStore(Database(session)).flag(command.lockRow);
}

void WindowOpening::open(const MenuCommand& command) {
    using C = MenuCommand::CloseFirst;
    if (command.refusedInOldData() && OldDataRefusal::refused(session, command.oldDataHint))
        return;
    if (!host.canOpen(command.window)) {
        // Only the picture menu reaches here: a menu item without its window is disabled.
        const QString name = QString(command.caption).remove('&');
        session.prompter().inform("The " + name + " window is not available yet.", name);
        return;
    }
    session.resetIdle();
    // These cases close lockable windows even when the check then stops the opening;
    // BeforeLockTestAndOpen closes them again before the window opens.
    if (command.closeFirst == C::BeforeLockTest || command.closeFirst == C::AlwaysFirst ||
        command.closeFirst == C::BeforeLockTestAndOpen)
        host.closeLockableWindows();
    if (locked(command)) {
        // The flag is set before the check shows, marking a check in progress.
        session.setWindowOpen(CheckPendingFlag, true);
        host.showFeatureCheck(command.checkCode, command.checkTitle);
        return;
    }
    if (command.closeFirst == C::BeforeOpen || command.closeFirst == C::BeforeLockTestAndOpen)
        host.closeLockableWindows();
    host.openWindow(command.window, command.tab);
}

void WindowOpening::openChecked(const QString& code) {
    const QString key = code.toUpper();
    // The profit codes open no registered window; PROFIT2 first sets the DailyProfit option to 0.
    if (key == "PROFIT1" || key == "PROFIT2") {
        constexpr int Show = 0;
        if (key == "PROFIT2")
            OptionSwitches(session).choose(OptionSwitches::DailyProfit, Show);
        host.showProfit();
        return;
    }
    const auto found = checkedTargets().constFind(key);
    // An unknown code or an unregistered window is ignored without a message.
    if (found == checkedTargets().constEnd() || !host.canOpen(found->window))
        return;
    if (found->closeActiveFirst)
        host.closeActiveWindow();
    host.openWindow(found->window, found->tab);
}
