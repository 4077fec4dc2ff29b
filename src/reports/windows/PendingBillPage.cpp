/*
 * Lists the bills of the window's period, either pending ones only or all of them, and passes the
 * chosen bill on through `loadRecordChosen`. `period` is a function that is called on each
 * `showList`, so the list uses the period as it stands at that moment. `shown` holds the rows
 * behind the grid in grid order, which lets `loadRecord` index it by the current row. Clicking
 * either option or "Show List" reloads the list, and "&Load Record" or a double-click on a row
 * tries to hand the bill over.
 */
#include "reports/windows/PendingBillPage.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/GridContent.h"
#include "data/SqlError.h"
#include "reports/StatementsFailure.h"
#include "widgets/GridFiller.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

PendingBillPage::PendingBillPage(Session& session, std::function<ReportPeriod()> period,
                                 QWidget* parent)
    : QWidget(parent), session(session), period(std::move(period)) {
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    pendingChoice = new QRadioButton("Pendi&ng Bills", this);
    allChoice = new QRadioButton("All &Bills", this);
    // The button group makes the two options exclusive and gives a single `buttonClicked` signal
    // for both.
    auto* choices = new QButtonGroup(this);
    choices->addButton(pendingChoice);
    choices->addButton(allChoice);
    pendingChoice->setChecked(true);
    auto* showButton = new QPushButton("Show List", this);
    top->addWidget(pendingChoice);
    top->addWidget(allChoice);
    top->addSpacing(20);
    top->addWidget(showButton);
    top->addStretch(1);
    column->addLayout(top);

    table = new QTableWidget(this);
    table->setObjectName("bills");
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    column->addWidget(table, 1);

    auto* bottom = new QHBoxLayout;
    loadRecordButton = new QPushButton("&Load Record", this);
    // The button stays disabled until a list with at least one row has been shown.
    loadRecordButton->setEnabled(false);
    bottom->addWidget(loadRecordButton);
    bottom->addStretch(1);
    column->addLayout(bottom);

    connect(choices, &QButtonGroup::buttonClicked, this, [this] { showList(); });
    connect(showButton, &QPushButton::clicked, this, [this] { showList(); });
    connect(loadRecordButton, &QPushButton::clicked, this, [this] { loadRecord(); });
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { loadRecord(); });
}

PendingBillList::Range PendingBillPage::range() const {
    // Only a ticked "All Bills" gives `All`; anything else gives `Pending`.
    return allChoice->isChecked() ? PendingBillList::Range::All : PendingBillList::Range::Pending;
}

void PendingBillPage::showList() {
    // `shown` is cleared first, so after a failed read the grid is still refilled, showing only
    // the headings.
    shown.clear();
    try {
        shown = PendingBillList::read(Database(session), range(), period());
    } catch (const SqlError& error) {
        StatementsFailure::say(session, "The bills", error);
    }
    QList<QStringList> texts;
    texts.reserve(shown.size());
    for (const PendingBillRow& row : shown)
        texts << PendingBillList::texts(row);
    GridContent content;
    content.headings = PendingBillList::headings();
    content.rows = texts;
    GridFiller::show(table, content, GridFiller::pixels(PendingBillList::widths()));
    // The cells of the amount and centred columns are reached through `item(row, at)` without a
    // null check.
    for (int row = 0; row < table->rowCount(); ++row) {
        for (const int at : PendingBillList::amountColumns())
            table->item(row, at)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (const int at : PendingBillList::centredColumns())
            table->item(row, at)->setTextAlignment(Qt::AlignCenter);
    }
    if (!shown.isEmpty())
        table->selectRow(0);
    loadRecordButton->setEnabled(!shown.isEmpty());
}

void PendingBillPage::loadRecord() {
    const int row = table->currentRow();
    // Nothing happens when no row is current (-1) or the row lies beyond `shown`.
    if (row < 0 || row >= shown.size())
        return;
    if (const std::optional<PendingBill> bill = PendingBillList::loadable(shown[row]))
        Q_EMIT loadRecordChosen(*bill);
}
