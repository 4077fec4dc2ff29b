/*
 * Fills the shared `AccountPanel` with the customers' captions and uses `CustomerAccounts` for
 * loading, searching, entry checks and saving. It adds today's date to the panel's extra row and
 * keeps the shown total up to date after a save.
 */
#include "accounts/windows/CustomerPanel.h"

#include "accounts/AccountDetailReport.h"
#include "base/Clock.h"
#include "base/KeyFilters.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>

CustomerPanel::CustomerPanel(Session& session, QWidget* parent)
    : AccountPanel(session,
                   {"TO Receive",
                    "Detail",
                    "Received",
                    "Credit",
                    "TOTAL TO RECEIVE",
                    {"&Previous", "&Next", "&Save Changes", "&Refresh"},
                    "Account Report"},
                   true, parent),
      customers(session) {
    setObjectName("customerPanel");
    // Money lent is never below nothing: the save refuses a sign aloud.
    KeyFilterEdit::install(secondMoney, KeyFilters::checkedNumber);
    // The date label goes into `extraRow`, a widget the base panel provides.
    date = new QLabel(session.clock().today().toString("dd - MM - yyyy"), extraRow);
    date->setObjectName("date");
    extraRow->layout()->addWidget(date);
    // Loads the accounts once `customers` is built, since the loading overrides use it.
    refresh();
}

QString CustomerPanel::dateText() const {
    return date->text();
}

void CustomerPanel::save() {
    const CustomerAccounts::Entry entry{number->text(), name->text(),       detail->text(),
                                        amount->text(), firstMoney->text(), secondMoney->text()};
    const AccountSaved saved = customers.save(entry);
    // The total is adjusted locally rather than re-read. Received money lowers it and credit
    // raises it; for example, 500 with 200 received and 50 credit shows 350. This happens only for
    // a saved entry whose account has entries.
    if (saved.saved && CustomerAccounts::hasEntries(shownNumber()))
        showTotal(shownTotal - TypedNumber::valueOf(entry.received) +
                  TypedNumber::valueOf(entry.credit));
    showSaved(saved);
}

void CustomerPanel::openReport(long long accno, const QString& shownName) {
    const ReportDescription report =
        AccountDetailReport::customer(accno, shownName, session.clock().today());
    reportWindow = ReportWindow::open(this, session, report, report.defaults);
}

void CustomerPanel::foundNone() {
    number->setFocus();
}

// After a single match, the money boxes are emptied so old amounts are not saved again, and typing
// resumes at the detail box.
void CustomerPanel::foundOne() {
    firstMoney->clear();
    secondMoney->clear();
    detail->setFocus();
}
