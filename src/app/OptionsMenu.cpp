/*
 * Builds the Options menu's items and keeps their check marks in step with the stored choices.
 * Each switch becomes a submenu of exclusive checkable items, whose groups are kept in an array
 * indexed by switch id. Choosing an item stores it through the OptionSwitches member and may emit
 * a signal for the main window. The two batch items are plain checkable actions written straight
 * to the shop's BatchOptions. The constructor only builds the items, so load() must run afterwards
 * to place the marks.
 */
#include "app/OptionsMenu.h"

#include "app/ScreenSaverTime.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/BatchOptions.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QActionGroup>
#include <QMenu>

OptionsMenu::OptionsMenu(Session& session, QMenu* menu, QAction* printerSettings)
    : QObject(menu), session(session), switches(session) {
    using Id = OptionSwitches::Id;
    addSwitch(menu, Id::ScreenHeadings);
    menu->addAction("Set Screen Saver &Time", this,
                    [this] { ScreenSaverTime(this->session).ask(); });
    for (Id id : {Id::DoubleEntries, Id::BonusTransaction, Id::DataCheckingAndBackup,
                  Id::InvoiceHeadings, Id::Warranty, Id::StockAdditionForm, Id::DailyProfit,
                  Id::NegativeStock, Id::AccountsInvoiceSale, Id::PreviousRef,
                  Id::DiscountOnInvoice, Id::DiscountPrint, Id::InvoicePrinting, Id::PrintLocation})
        addSwitch(menu, id);
    QMenu* printer = menu->addMenu("Printer");
    printer->addAction(printerSettings);
    addSwitch(printer, Id::PageSize);
    QMenu* batches = menu->addMenu("Batches");
    refuseExpired = batches->addAction("Refuse Expired Batches");
    printSoldBatch = batches->addAction("Print Sold Batch");
    for (QAction* action : {refuseExpired, printSoldBatch}) {
        action->setCheckable(true);
        // triggered fires after Qt has flipped the check mark, so the handler reads the new state
        // from the action itself.
        connect(action, &QAction::triggered, this,
                [this, action] { chooseBatchOption(action, action == refuseExpired); });
    }
}

void OptionsMenu::chooseBatchOption(QAction* action, bool refuse) {
    const Database db(session);
    try {
        if (refuse)
            BatchOptions::setRefuseExpired(db, action->isChecked());
        else
            BatchOptions::setPrintSoldBatch(db, action->isChecked());
    } catch (const SqlError& error) {
        // A failed write flips the mark back, so the menu keeps showing the value the database
        // still holds.
        action->setChecked(!action->isChecked());
        session.prompter().inform(FailureCause::notSaved("The choice", db, error), "Batches",
                                  Prompter::Icon::Critical);
    }
}

void OptionsMenu::addSwitch(QMenu* parent, OptionSwitches::Id id) {
    const OptionSwitch& option = OptionSwitches::definition(id);
    QMenu* sub = parent->addMenu(option.menu);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < option.captions.size(); ++i) {
        QAction* action = sub->addAction(option.captions[i]);
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, id, i] { chosen(id, i); });
    }
    // load(), item() and checkedItem() read this slot for every id below Count, so each id needs
    // its addSwitch call in the constructor.
    groups[static_cast<size_t>(id)] = group;
}

QAction* OptionsMenu::item(OptionSwitches::Id id, int index) const {
    const auto actions = groups[static_cast<size_t>(id)]->actions();
    // An index of -1, or one past the last caption, yields nullptr. A stored value with no
    // matching item gives such an index.
    return index >= 0 && index < actions.size() ? actions[index] : nullptr;
}

int OptionsMenu::checkedItem(OptionSwitches::Id id) const {
    const auto actions = groups[static_cast<size_t>(id)]->actions();
    for (int i = 0; i < actions.size(); ++i) {
        if (actions[i]->isChecked())
            return i;
    }
    return -1;
}

void OptionsMenu::load() {
    for (int id = 0; id < OptionSwitches::Count; ++id) {
        const auto switchId = static_cast<OptionSwitches::Id>(id);
        // A stored index with no item leaves that group's mark as it was.
        if (QAction* action = item(switchId, switches.checkedItem(switchId)))
            action->setChecked(true);
    }
    // The page size items depend on the invoice printing mark just set, so they are refreshed only
    // after the loop.
    updatePageSize();
    try {
        const Database db(session);
        refuseExpired->setChecked(BatchOptions::refuseExpired(db));
        printSoldBatch->setChecked(BatchOptions::printSoldBatch(db));
    } catch (const SqlError&) {
        // Unread, they show as off, as a shop without them has them.
    }
}

void OptionsMenu::chosen(OptionSwitches::Id id, int index) {
    using Id = OptionSwitches::Id;
    constexpr int Show = 0;
    // Show under Daily Profit (index 0) is not stored here; it is left to the receiver of
    // profitShowRequested.
    if (id == Id::DailyProfit && index == Show) {
        // The check mark moves only once the feature password is given.
        load();
        Q_EMIT profitShowRequested();
        return;
    }
    switches.choose(id, index);
    if (id == Id::InvoicePrinting)
        updatePageSize();
    if (id == Id::ScreenHeadings)
        Q_EMIT headingsChanged();
    // Any other Daily Profit index reaches this point after being stored, so it hides the profit.
    if (id == Id::DailyProfit)
        Q_EMIT profitHidden();
}

void OptionsMenu::updatePageSize() {
    const bool enabled =
        OptionSwitches::pageSizeEnabled(checkedItem(OptionSwitches::Id::InvoicePrinting));
    for (QAction* action : groups[OptionSwitches::Id::PageSize]->actions())
        action->setEnabled(enabled);
}
