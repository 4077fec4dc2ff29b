/*
 * Lists one account's entries in a read-only grid and lets one clicked entry's credit and debit be
 * changed or the entry deleted. Each step goes through the `AccountEntryCorrection` for the
 * current side. `showAccount` stores the side, number and name, and `showLast` reuses them when
 * the tab is clicked again. `list` reloads the grid after every successful save or delete.
 */
#include "accounts/windows/EntryCorrectionPage.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Always two decimals, for example 12.5 becomes "12.50".
QString entryAmount(double value) {
    return QString::number(value, 'f', 2);
}

} // namespace

EntryCorrectionPage::EntryCorrectionPage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), customers(session, AccountEntryCorrection::Side::Customer),
      parties(session, AccountEntryCorrection::Side::Party) {
    auto* column = new QVBoxLayout(this);
    heading = new QLabel(this);
    heading->setObjectName("heading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);

    grid = new QTableWidget(this);
    grid->setObjectName("entryGrid");
    const QStringList headings{"S.NO",           "SNO",    "Date",  "Detail",
                               "Current Amount", "Credit", "Debit", "Balance"};
    // There are eight columns; the cell list built in `list` must follow the same order.
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    QFont headingFont = grid->horizontalHeader()->font();
    headingFont.setBold(true);
    grid->horizontalHeader()->setFont(headingFont);
    grid->horizontalHeader()->setMinimumSectionSize(90);
    grid->verticalHeader()->hide();
    // The grid cannot be edited; changes go through the boxes below it.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    column->addWidget(grid, 1);
    // A click loads that row into the boxes.
    connect(grid, &QTableWidget::cellClicked, this, [this](int row, int) { chooseRow(row); });

    auto* fields = new QGridLayout;
    const QList<std::pair<QString, QString>> named{
        {"Entry No", "number"}, {"Detail", "detail"}, {"Current Amount", "current"},
        {"Credit", "credit"},   {"Debit", "debit"},   {"Balance", "balance"}};
    // Each label sits in row 0 above its box in row 1, in the same column. `box` finds a box by
    // the object name given here.
    for (int i = 0; i < named.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(named[i].second);
        auto* label = new QLabel(named[i].first, this);
        label->setBuddy(edit);
        fields->addWidget(label, 0, i);
        fields->addWidget(edit, 1, i);
        boxes << edit;
    }
    // Only detail, credit and debit can be typed into.
    for (const char* fixed : {"number", "current", "balance"})
        box(fixed)->setReadOnly(true);
    auto* saveButton = new QPushButton("Save", this);
    auto* deleteButton = new QPushButton("Delete", this);
    // Save and Delete take the two columns after the last box.
    fields->addWidget(saveButton, 1, int(named.size()));
    fields->addWidget(deleteButton, 1, int(named.size()) + 1);
    fields->setColumnStretch(1, 3);
    column->addLayout(fields);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
}

const AccountEntryCorrection& EntryCorrectionPage::correction() const {
    return side == AccountEntryCorrection::Side::Customer ? customers : parties;
}

// Searches by object name; returns null for a name not in the list.
QLineEdit* EntryCorrectionPage::box(const QString& name) const {
    for (QLineEdit* edit : boxes)
        if (edit->objectName() == name)
            return edit;
    return nullptr;
}

QString EntryCorrectionPage::headingText() const {
    return heading->text();
}

// The account is remembered before it is checked, so a rejected account still becomes the last one
// and `showLast` rejects it again later.
bool EntryCorrectionPage::showAccount(AccountEntryCorrection::Side chosenSide, long long number,
                                      const QString& name) {
    side = chosenSide;
    accno = number;
    accountName = name;
    return showLast();
}

bool EntryCorrectionPage::showLast() {
    // If the account is not accepted, the heading and grid are left unchanged.
    if (!correction().accepts(accno))
        return false;
    heading->setText(correction().heading(accno, accountName));
    list();
    return true;
}

void EntryCorrectionPage::list() {
    // Clearing the boxes ensures a save after reloading cannot send an entry that is no longer
    // selected.
    for (QLineEdit* edit : boxes)
        edit->clear();
    try {
        // On a failed read the message names the database location, and the grid is emptied to
        // zero rows.
        shown = correction().entries(accno);
    } catch (const SqlError& error) {
        session.prompter().inform(QString("The account's entries could not be read: %1 (%2).")
                                      .arg(FailureCause::of(error), Database(session).where()),
                                  "Credit Debt Information", Prompter::Icon::Critical);
        shown.clear();
    }
    grid->setRowCount(int(shown.size()));
    for (int row = 0; row < shown.size(); ++row) {
        const AccountEntry& entry = shown[row];
        // "S.NO" is the row's position from 1; "SNO" is the entry's own number. The grid shows the
        // balance rounded to whole units, for example 1234.5 becomes 1235, while the box shows two
        // decimals.
        const QStringList cells{
            QString::number(row + 1),           QString::number(entry.number),
            entry.date.toString("dd-MMM-yyyy"), entry.detail,
            entryAmount(entry.currentAmount),   entryAmount(entry.credit),
            entryAmount(entry.debit),           QString::number(std::round(entry.balance), 'f', 0)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 4 to 7 hold amounts and are right-aligned.
            if (column >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, column, item);
        }
    }
    grid->resizeColumnsToContents();
}

void EntryCorrectionPage::chooseRow(int row) {
    // Ignores rows outside the loaded list, such as -1.
    if (row < 0 || row >= shown.size())
        return;
    const AccountEntry& entry = shown[row];
    grid->selectRow(row);
    box("number")->setText(QString::number(entry.number));
    box("detail")->setText(entry.detail);
    box("current")->setText(entryAmount(entry.currentAmount));
    box("credit")->setText(entryAmount(entry.credit));
    box("debit")->setText(entryAmount(entry.debit));
    box("balance")->setText(entryAmount(entry.balance));
    box("detail")->setFocus();
}

void EntryCorrectionPage::save() {
    // Nothing happens until a row has been chosen and has filled the number box.
    if (box("number")->text().isEmpty())
        return;
    // The list is reloaded only when the correction reports success; the reload also clears the
    // boxes.
    if (correction().save(accno, box("number")->text().toLongLong(), box("credit")->text(),
                          box("debit")->text()))
        list();
}

void EntryCorrectionPage::remove() {
    if (box("number")->text().isEmpty())
        return;
    if (correction().remove(accno, box("number")->text().toLongLong()))
        list();
}
