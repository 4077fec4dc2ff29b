/*
 * Lists a company's items in a table one page at a time, narrowed by the search text, and lets the
 * list take edits once editing is switched on. Enter in the company box names the company and
 * reads the list again, and each typed search letter reads it again too. `PagedGrid` asks
 * `readPage` for the rows at an offset and hands them to `writeRows`, with `fresh` set when the
 * grid must start over. Each changed cell goes to `CompanyItems::store`. The `filling` flag stops
 * the rows the tab writes itself from being stored back.
 */
#include "stock/windows/CompanyItemsTab.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "stock/windows/StockChangeControls.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/PagedGrid.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CompanyItemsTab::CompanyItemsTab(Session& session, QWidget* parent)
    : QWidget(parent), session(session), companyItems(session) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Company Code", this));
    // The box starts at `CompanyItems::AllCompanies` and takes digits only. This tab filters its
    // keys so that Enter shows the company.
    listCompany = StockChangeControls::box(this, "listCompany");
    KeyFilterEdit::install(listCompany, &KeyFilters::digitsOnly);
    listCompany->setText(QString::number(CompanyItems::AllCompanies));
    listCompany->installEventFilter(this);
    top->addWidget(listCompany);
    listCompanyName = new QLabel(this);
    listCompanyName->setObjectName("listCompanyName");
    top->addWidget(listCompanyName, 1);
    top->addWidget(new QLabel("Search", this));
    search = StockChangeControls::box(this, "search");
    top->addWidget(search);
    layout->addLayout(top);
    // `textEdited` fires only for typing, not for `setText`, so each letter the user types reads
    // the list again for the new search text.
    connect(search, &QLineEdit::textEdited, this, [this] { showItems(); });

    grid = new QTableWidget(this);
    grid->setObjectName("items");
    grid->verticalHeader()->hide();
    QStringList headings;
    // The headings come from `CompanyItems::columns()`, so the grid's column count, and every loop
    // over it below, follows that list.
    for (const CompanyItems::Column& each : CompanyItems::columns())
        headings << each.heading;
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->installEventFilter(this);
    // Column 1 is three times as wide as each of the other columns.
    for (int each = 0; each < grid->columnCount(); ++each)
        grid->setColumnWidth(each, GridFiller::pixels(each == 1 ? 3000 : 1000));
    layout->addWidget(grid, 1);
    // `PagedGrid` reads `PageRows` rows at a time and writes each page through `writeRows`.
    pages = new PagedGrid(grid, CompanyItems::PageRows,
                          [this](const GridContent& page, bool fresh) { writeRows(page, fresh); });
    // `cellChanged` also fires for every `setItem` in `writeRows`, which is why `itemEdited`
    // checks `filling`.
    connect(grid, &QTableWidget::cellChanged, this, &CompanyItemsTab::itemEdited);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { toggleListEditing(); });
    printItems = new QPushButton("&Print", this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(printItems);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(printItems, &QPushButton::clicked, this,
            [this] { companyItems.print(company(), search->text()); });
    setFocusProxy(listCompany);
}

long long CompanyItemsTab::company() const {
    return qlonglong(TypedNumber::valueOf(listCompany->text()));
}

bool CompanyItemsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // Only Enter is handled here. Any other key returns false and reaches the watched widget as
    // usual.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (!EnterKey::is(key))
        return false;
    if (watched == grid) {
        // Enter moves on to the next column.
        if (grid->currentColumn() + 1 >= grid->columnCount())
            return false;
        grid->setCurrentCell(grid->currentRow(), grid->currentColumn() + 1);
        return true;
    }
    if (watched == listCompany) {
        showCompany();
        return true;
    }
    return false;
}

void CompanyItemsTab::showCompany() {
    // The name is read under `guarded`, so a failed read still lets `showItems` run.
    StockChangeControls::guarded(
        session, [this] { listCompanyName->setText(companyItems.companyName(company())); });
    showItems();
}

void CompanyItemsTab::showItems() {
    // The company code and search text are captured by value, so every later page is read for the
    // same company and search even if the boxes change in between.
    pages->show([this, code = company(), typed = search->text()](int offset) {
        return readPage(code, typed, offset);
    });
}

// A page that cannot be read is said and ends the list where it stands.
GridContent CompanyItemsTab::readPage(long long code, const QString& typed, int offset) {
    GridContent page;
    StockChangeControls::guarded(session, [&] {
        for (const QVariantList& row : companyItems.page(code, typed, offset)) {
            QStringList texts;
            for (int column = 0; column < grid->columnCount(); ++column)
                texts << CompanyItems::shownText(column, row.value(column));
            page.rows << texts;
        }
    });
    return page;
}

// When `fresh` is false, the page is appended after the rows already shown. For example, with 40
// rows shown, a page of 20 fills rows 40 to 59.
void CompanyItemsTab::writeRows(const GridContent& page, bool fresh) {
    filling = true;
    if (fresh)
        grid->setRowCount(0);
    const int first = grid->rowCount();
    grid->setRowCount(first + int(page.rows.size()));
    for (int row = 0; row < page.rows.size(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            auto* cell = new QTableWidgetItem(page.rows[row].value(column));
            // Column 0 stays read-only because `itemEdited` passes its text to `store` as the
            // row's key.
            if (column == 0)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            grid->setItem(first + row, column, cell);
        }
    filling = false;
}

void CompanyItemsTab::toggleListEditing() {
    gridEditing = !gridEditing;
    // While editing is off, no trigger opens an editor, so double-clicks and key presses do not
    // change cells.
    grid->setEditTriggers(gridEditing ? QAbstractItemView::AnyKeyPressed |
                                            QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::SelectedClicked
                                      : QAbstractItemView::NoEditTriggers);
    QPalette colours = grid->palette();
    // Light orange while the list takes changes.
    colours.setColor(QPalette::Base, gridEditing ? QColor(0xFF, 0xE0, 0xC0) : QColor(Qt::white));
    grid->setPalette(colours);
}

void CompanyItemsTab::itemEdited(int row, int column) {
    if (filling)
        return;
    // `store` returns an empty string when the value is taken, or otherwise the reason it was
    // refused.
    const QString refusal =
        companyItems.store(grid->item(row, 0)->text(), column, grid->item(row, column)->text());
    if (!refusal.isEmpty()) {
        session.prompter().inform(refusal, StockChangeControls::MessageTitle);
        // After a refusal the list is read again, so the refused cell shows the stored value once
        // more.
        showItems();
    }
}
