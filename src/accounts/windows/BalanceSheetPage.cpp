/*
 * Shows the BalanceSheet's two sides in grids and sends the shop keeper's edits back to it. fill
 * rebuilds every cell from sheet.rows(side) with `filling` set, so the cellChanged signals the
 * rebuild raises are ignored. An edit then reaches cellChanged, which changes or adds a row in the
 * sheet and shows the whole page again on a queued call. The event filter limits typing and Delete
 * in the grids to selected cells. The three total labels take the sheet's total lines by position.
 */
#include "accounts/windows/BalanceSheetPage.h"

#include "base/FormatPattern.h"
#include "base/Session.h"
#include "widgets/GridFiller.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using Side = BalanceSheet::Side;

constexpr int CodeColumn = 0;
constexpr int DetailColumn = 1;
constexpr int AmountColumn = 2;

// Column widths are given in twips and converted to pixels by GridFiller; the last column
// stretches to fill the rest.
QTableWidget* sheetGrid(QWidget* parent, const QList<int>& twips) {
    auto* grid = new QTableWidget(0, 3, parent);
    grid->setHorizontalHeaderLabels({"Code", "Detail", "Amount"});
    grid->verticalHeader()->hide();
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < twips.size(); ++column)
        grid->setColumnWidth(column, GridFiller::pixels(twips[column]));
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QTableWidgetItem* sheetCell(const QString& text, Qt::Alignment align, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// A cell with no item reads as an empty string, and text is trimmed, so a detail of spaces counts
// as empty.
QString cellText(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
}

} // namespace

BalanceSheetPage::BalanceSheetPage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), sheet(session) {
    auto* column = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    auto* assetsBox = new QGroupBox("Assets", this);
    auto* liabilitiesBox = new QGroupBox("Liabilities", this);
    assets = sheetGrid(assetsBox, {800, 3400, 1060});
    liabilities = sheetGrid(liabilitiesBox, {800, 3200, 1260});
    assets->setObjectName("assetsGrid");
    liabilities->setObjectName("liabilitiesGrid");
    (new QVBoxLayout(assetsBox))->addWidget(assets);
    (new QVBoxLayout(liabilitiesBox))->addWidget(liabilities);
    sides->addWidget(assetsBox);
    sides->addWidget(liabilitiesBox);
    column->addLayout(sides, 1);

    auto* bottom = new QHBoxLayout;
    auto* lines = new QVBoxLayout;
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < 3; ++i) {
        auto* line = new QLabel(this);
        line->setFont(bold);
        line->setObjectName(QString("totalLine%1").arg(i + 1));
        totals << line;
        lines->addWidget(line);
    }
    bottom->addLayout(lines);
    bottom->addStretch(1);
    auto* refreshButton = new QPushButton("Refresh", this);
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    bottom->addWidget(refreshButton, 0, Qt::AlignBottom);
    column->addLayout(bottom);

    // Both grids share one filter and one slot; each connection copies its side into the lambda,
    // so cellChanged knows which list the row index refers to.
    for (auto [grid, side] : {std::pair{assets, Side::Assets}, {liabilities, Side::Liabilities}}) {
        grid->installEventFilter(this);
        connect(grid, &QTableWidget::cellChanged, this,
                [this, side = side](int row, int) { cellChanged(side, row); });
    }
    // The sheet is read once here; tabClicked and Refresh read it again later.
    sheet.read();
    showSheet();
}

QTableWidget* BalanceSheetPage::grid(Side side) const {
    return side == Side::Assets ? assets : liabilities;
}

QStringList BalanceSheetPage::totalLines() const {
    QStringList lines;
    for (const QLabel* line : totals)
        lines << line->text();
    return lines;
}

void BalanceSheetPage::tabClicked() {
    // Rows with a zero amount are dropped before the sheet is shown.
    sheet.dropZeroRows();
    showSheet();
}

void BalanceSheetPage::refresh() {
    sheet.refresh();
    showSheet();
}

void BalanceSheetPage::showSheet() {
    fill(Side::Assets);
    fill(Side::Liabilities);
    const QStringList lines = sheet.totalLines();
    // lines.value(i) returns an empty string past the end, so a missing total line blanks its
    // label.
    for (int i = 0; i < totals.size(); ++i)
        totals[i]->setText(lines.value(i));
}

void BalanceSheetPage::fill(Side side) {
    QTableWidget* shown = grid(side);
    const bool editable = !session.oldDataMode();
    const QList<BalanceSheetRow>& rows = sheet.rows(side);
    filling = true;
    // Editing starts on purpose only: never because a cell became current (the tab opens on
    // the first cell), and typing only into a selected cell (see eventFilter).
    shown->setEditTriggers(editable ? QAbstractItemView::DoubleClicked |
                                          QAbstractItemView::EditKeyPressed |
                                          QAbstractItemView::AnyKeyPressed
                                    : QAbstractItemView::NoEditTriggers);
    // In editable mode one empty row is added at the end to take a new entry; in old-data mode
    // only the sheet's rows are shown.
    shown->setRowCount(static_cast<int>(rows.size()) + (editable ? 1 : 0));
    for (int row = 0; row < shown->rowCount(); ++row) {
        const bool typed = row < rows.size();
        shown->setItem(row, CodeColumn,
                       sheetCell(typed ? rows[row].code : QString(), Qt::AlignCenter, editable));
        shown->setItem(row, DetailColumn,
                       sheetCell(typed ? rows[row].detail : QString(), Qt::AlignLeft, editable));
        shown->setItem(row, AmountColumn,
                       sheetCell(typed ? FormatPattern::apply(rows[row].amount, "0.00") : QString(),
                                 Qt::AlignRight, editable));
    }
    filling = false;
}

void BalanceSheetPage::cellChanged(Side side, int row) {
    if (filling)
        return;
    const QTableWidget* shown = grid(side);
    const QString code = cellText(shown, row, CodeColumn);
    const QString detail = cellText(shown, row, DetailColumn);
    const QString amount = cellText(shown, row, AmountColumn);
    const QList<BalanceSheetRow>& rows = sheet.rows(side);
    // Grid rows match sheet.rows(side) by position, which holds because fill builds the grid from
    // that same list. A row past the list is the empty last row.
    if (row < rows.size()) {
        sheet.changeRow(side, rows[row].id, code, detail, amount);
    } else {
        // The empty last row becomes a row once it holds a detail.
        if (detail.isEmpty())
            return;
        sheet.addRow(side, code, detail, amount);
    }
    // Shown again after the event: the grid is still inside its edit.
    QMetaObject::invokeMethod(
        this, [this] { showSheet(); }, Qt::QueuedConnection);
}

// A key typed into a cell's editor goes to the editor, so the grid sees Delete and typing only
// between edits. Typing starts an edit, and Delete removes a row, only in a cell the shop keeper
// selected: a stray key on the cell that merely became current is dropped.
bool BalanceSheetPage::eventFilter(QObject* watched, QEvent* event) {
    // In old-data mode every key takes the default path.
    if (event->type() == QEvent::KeyPress && !session.oldDataMode()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        for (auto [shown, side] :
             {std::pair{assets, Side::Assets}, {liabilities, Side::Liabilities}}) {
            if (watched != shown)
                continue;
            const QTableWidgetItem* current = shown->currentItem();
            const bool chosen = current && current->isSelected();
            // Only printable text counts as typing, so Enter, arrows and Tab still move around the
            // grid.
            const bool typing = !key->text().isEmpty() && key->text().at(0).isPrint();
            if (typing && !chosen)
                return true;
            if (key->key() != Qt::Key_Delete)
                continue;
            const int row = shown->currentRow();
            // Delete on an unselected cell or on the empty last row is consumed and removes
            // nothing.
            if (chosen && row >= 0 && row < sheet.rows(side).size()) {
                sheet.removeRow(side, sheet.rows(side)[row].id);
                showSheet();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
