/*
 * A page of account entries. It has an account box that takes only digits, at most 9 of them, Show
 * and Report buttons, the customer's name, address and opening balance, and a read-only grid of
 * the account's entries. The period comes from the owner's callback each time it is needed. Enter
 * in the box looks the customer up and fills the name and address. Show reads the entries and the
 * opening balance, and Report opens a report window. A SqlError is told to the user through
 * StatementsFailure, and the page stays usable.
 */
#include "reports/windows/AccountSummaryPage.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/GridContent.h"
#include "data/SqlError.h"
#include "reports/StatementsFailure.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Enter in the account box looks the customer up.
class AccountSummaryEnterKey : public QObject {
public:
    // The filter is a child of the box, so it is deleted with the box. It installs itself on the
    // box as soon as it is made.
    AccountSummaryEnterKey(QLineEdit* box, std::function<void()> entered)
        : QObject(box), entered(std::move(entered)) {
        box->installEventFilter(this);
    }

protected:
    // Only key presses of an Enter key are taken. Every other event passes on to the box.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (!EnterKey::is(key))
            return false;
        entered();
        // Returning true keeps the Enter press from reaching the box.
        return true;
    }

private:
    std::function<void()> entered;
};

} // namespace

// The period callback is called on every Show and Report, so the page always uses the dates the
// owner holds at that moment.
AccountSummaryPage::AccountSummaryPage(Session& session, std::function<ReportPeriod()> period,
                                       QWidget* parent)
    : QWidget(parent), session(session), period(std::move(period)) {
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* accountLabel = new QLabel("Account No:", this);
    account = new QLineEdit(AccountSummary::DefaultAccount, this);
    account->setObjectName("accountBox");
    account->setMaxLength(9);
    account->setFixedWidth(GridFiller::pixels(1500));
    accountLabel->setBuddy(account);
    // With digits only allowed, the text converts cleanly. An empty box still gives account 0.
    KeyFilterEdit::install(account, &KeyFilters::digitsOnly);
    auto* showButton = new QPushButton("Show", this);
    reportCommand = new QPushButton("Report", this);
    top->addWidget(accountLabel);
    top->addWidget(account);
    top->addWidget(showButton);
    top->addWidget(reportCommand);
    top->addStretch(1);
    column->addLayout(top);

    nameLine = new QLabel(this);
    nameLine->setObjectName("name");
    addressLine = new QLabel(this);
    addressLine->setObjectName("address");
    openingLine = new QLabel(this);
    openingLine->setObjectName("opening");
    QFont bold = openingLine->font();
    bold.setBold(true);
    openingLine->setFont(bold);
    column->addWidget(nameLine);
    column->addWidget(addressLine);
    column->addWidget(openingLine);

    table = new QTableWidget(this);
    table->setObjectName("entries");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    column->addWidget(table, 1);

    // The filter is owned by the box, which is its parent.
    new AccountSummaryEnterKey(account, [this] { lookUp(); });
    connect(showButton, &QPushButton::clicked, this, [this] { showEntries(); });
    connect(reportCommand, &QPushButton::clicked, this, [this] { showReport(); });
}

// Any name other than "name" or "address" returns the opening line.
QString AccountSummaryPage::text(const QString& line) const {
    if (line == "name")
        return nameLine->text();
    if (line == "address")
        return addressLine->text();
    return openingLine->text();
}

// toLongLong gives 0 for an empty box or text that does not convert.
long long AccountSummaryPage::accountNumber() const {
    return account->text().trimmed().toLongLong();
}

// When the read fails or finds no customer, the holder keeps the typed number with a blank name
// and address, and focus goes back to the box. When a customer is found, focus moves to Report.
void AccountSummaryPage::lookUp() {
    std::optional<AccountSummaryHolder> found;
    try {
        found = AccountSummary::find(Database(session), accountNumber());
    } catch (const SqlError& error) {
        StatementsFailure::say(session, "The customer", error);
    }
    holder = found.value_or(AccountSummaryHolder{accountNumber(), {}, {}});
    nameLine->setText(holder.name);
    addressLine->setText(holder.addressLine);
    if (found)
        reportCommand->setFocus();
    else
        account->setFocus();
}

// Forgets any customer found earlier, so the name and address clear, and then shows the entries.
void AccountSummaryPage::entered() {
    holder = AccountSummaryHolder{accountNumber(), {}, {}};
    nameLine->clear();
    addressLine->clear();
    showEntries();
}

// If either read fails, the grid shows only the headings and the opening caption is given no
// value, because an opening balance read before the failure is never set.
void AccountSummaryPage::showEntries() {
    const ReportPeriod days = period();
    const ReportDescription entries = AccountSummary::entries(accountNumber(), days);
    ReportResult rows;
    std::optional<double> opening;
    try {
        const Database db(session);
        rows = entries.read(db, entries.defaults);
        opening = AccountSummary::openingBalance(db, accountNumber(), days.from);
    } catch (const SqlError& error) {
        rows = ReportResult::of(entries.columns, {});
        StatementsFailure::say(session, "The account entries", error);
    }
    openingLine->setText(AccountSummary::openingCaption(opening));
    GridContent content;
    QList<int> widths;
    for (const ReportColumn& each : entries.columns) {
        content.headings << each.heading;
        widths << each.widthTwips;
    }
    for (long long row = 0; row < rows.rowCount(); ++row) {
        QStringList texts;
        for (int at = 0; at < entries.columns.size(); ++at)
            texts << rows.text(row, at);
        content.rows << texts;
    }
    // Column widths are given in twips and turned into pixels for the grid.
    GridFiller::show(table, content, GridFiller::pixels(widths));
    for (int row = 0; row < table->rowCount(); ++row)
        for (int at = 0; at < entries.columns.size(); ++at)
            if (entries.columns[at].isNumeric())
                table->item(row, at)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The holder is kept only while its number still matches the box. Otherwise a bare holder is made,
// so the report never shows another account's name. lastReport keeps the window that was opened.
void AccountSummaryPage::showReport() {
    if (holder.accountNumber != accountNumber())
        holder = AccountSummaryHolder{accountNumber(), {}, {}};
    const ReportDescription report = AccountSummary::statement(holder, period());
    lastReport = ReportWindow::open(this, session, report, report.defaults);
}
