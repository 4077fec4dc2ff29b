/*
 * Runs the party payments panel on the shared account panel, handing it the captions and letting
 * `PartyAccounts` load, find, add and save. After a successful add or save the panel adjusts the
 * shown total itself instead of reloading. Adding a party takes two steps: "Clear &To Add New"
 * proposes a number, clears the boxes, unlocks the amount and enables "A&dd"; "A&dd" then saves
 * and locks both again.
 */
#include "accounts/windows/PartyPanel.h"

#include "accounts/AccountDetailReport.h"
#include "base/Clock.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

PartyPanel::PartyPanel(Session& session, QWidget* parent)
    : AccountPanel(session,
                   {"TO Pay (Party Payments)",
                    "Details",
                    "Paid",
                    "Received",
                    "TOTAL TO PAY",
                    {"Previ&ous", "Ne&xt", "Sa&ve Changes", "Refres&h"},
                    "Account Details"},
                   false, parent),
      parties(session) {
    setObjectName("partyPanel");
    // The second money box accepts only what the checked-number filter lets through.
    KeyFilterEdit::install(secondMoney, KeyFilters::checkedNumber);
    auto* clearButton = new QPushButton("Clear &To Add New", extraRow);
    addButton = new QPushButton("A&dd", extraRow);
    addButton->setEnabled(false);
    extraRow->layout()->addWidget(clearButton);
    extraRow->layout()->addWidget(addButton);
    connect(clearButton, &QPushButton::clicked, this, [this] { clearToAdd(); });
    connect(addButton, &QPushButton::clicked, this, [this] { add(); });
    // The accounts are loaded once the extra buttons exist.
    refresh();
}

void PartyPanel::clearToAdd() {
    long long proposed = 0;
    try {
        proposed = parties.proposedNumber();
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The parties could not be read: %1 (%2).")
                                      .arg(FailureCause::of(error), Database(session).where()),
                                  PartyAccounts::Title, Prompter::Icon::Critical);
        return;
    }
    number->setText(QString::number(proposed));
    for (QLineEdit* cleared : {name, amount, firstMoney, secondMoney})
        cleared->clear();
    clearDetail();
    // The amount is editable only while adding; `add` locks it again once the party is saved.
    amount->setReadOnly(false);
    addButton->setEnabled(true);
    number->setFocus();
}

void PartyPanel::add() {
    const PartyAccounts::Entry entry{number->text(), name->text(),       detail->text(),
                                     amount->text(), firstMoney->text(), secondMoney->text()};
    // On success the total grows by the typed amount: 1000 shown plus 250 added gives 1250. Add is
    // disabled until "Clear &To Add New" is pressed again, so a second click cannot add the same
    // entry twice.
    const AccountSaved saved = parties.add(entry);
    if (saved.saved) {
        showTotal(shownTotal + TypedNumber::valueOf(entry.amount));
        amount->setReadOnly(true);
        addButton->setEnabled(false);
    }
    showResult(saved);
}

void PartyPanel::save() {
    const PartyAccounts::Entry entry{number->text(), name->text(),       detail->text(),
                                     amount->text(), firstMoney->text(), secondMoney->text()};
    const AccountSaved saved = parties.save(entry);
    if (saved.saved)
        showTotal(shownTotal - TypedNumber::valueOf(entry.paid) +
                  TypedNumber::valueOf(entry.received));
    showResult(saved);
}

void PartyPanel::showResult(const AccountSaved& saved) {
    showSaved(saved);
    // When the save result points at Add, focus goes to the Add button.
    if (saved.focus == AccountSaved::Box::Add)
        addButton->setFocus();
}

void PartyPanel::openReport(long long accno, const QString& shownName) {
    // The statement is built for today's date, and the window is held in a `QPointer`, which
    // becomes null when that window closes.
    const ReportDescription report =
        AccountDetailReport::party(accno, shownName, session.clock().today());
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}

void PartyPanel::foundNone() {
    // A number no party has: a new party may be typed.
    name->setFocus();
}

void PartyPanel::foundOne() {
    name->setFocus();
}

// After a pick is taken, focus returns to the number box.
void PartyPanel::tookPicked() {
    number->setFocus();
}
