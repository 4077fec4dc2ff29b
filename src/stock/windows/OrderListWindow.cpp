/*
 * Shows an order list built from company items: the company box picks whose items fill the left
 * grid, a double-click on an item adds it to the order through `OrderList`, and the right grid
 * shows the order with its count and value. `showList` rebuilds the whole order grid from
 * `list.show()` each time, keeping `rowids` parallel to its rows, and the `showing` flag stops
 * that rebuild from being read as typed quantities. A typed quantity is stored later, through a
 * queued call, and the list is then shown again. Printing, clearing and closing are passed to
 * `OrderList` and `WindowFrame`.
 */
#include "stock/windows/OrderListWindow.h"

#include "base/Session.h"
#include "printing/PortPrintoutWriter.h"
#include "printing/PrinterPorts.h"
#include "widgets/GridFiller.h"
#include "widgets/WindowFrame.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The serial hidden; code, name and packs in stock, in twips.
const QList<int> OrderItemWidths{0, GridFiller::pixels(1200), GridFiller::pixels(3600),
                                 GridFiller::pixels(900)};

QPushButton* orderListButton(QWidget* parent, const QString& caption) {
    return new QPushButton(caption, parent);
}

// Cells are editable by default; only the flag is cleared for read-only ones, so the rest of the
// item's behaviour stays as Qt sets it.
QTableWidgetItem* orderListCell(const QString& text, bool editable) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    return cell;
}

// The designed widths at least, wider where a text needs it.
void widenToContents(QTableWidget* grid) {
    // For example, a column designed at 100 pixels whose widest text needs 140 ends at 140, and
    // one whose text needs 60 stays at 100.
    for (int column = 0; column < grid->columnCount(); ++column) {
        // Hidden columns, such as the item grid's serial, are skipped so that resizing to contents
        // cannot make them visible.
        if (grid->isColumnHidden(column))
            continue;
        const int designed = grid->columnWidth(column);
        grid->resizeColumnToContents(column);
        grid->setColumnWidth(column, std::max(designed, grid->columnWidth(column)));
    }
}

} // namespace

OrderListWindow::OrderListWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session),
      list(session, [&session] { return PrinterPorts::forSession(session); }) {
    setWindowTitle("Multi purpose Dialog Form");
    list.setWriting(PortPrintoutWriter::onThreads(this));

    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel("List Information", this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);

    auto* frames = new QHBoxLayout;
    column->addLayout(frames, 1);

    auto* itemFrame = new QGroupBox("Items", this);
    auto* itemColumn = new QVBoxLayout(itemFrame);
    companies = new QComboBox(itemFrame);
    companies->setObjectName("companies");
    companies->setEditable(false);
    companies->setMinimumWidth(300);
    itemColumn->addWidget(companies);
    items = new QTableWidget(itemFrame);
    items->setObjectName("items");
    items->setSelectionBehavior(QAbstractItemView::SelectRows);
    items->setSelectionMode(QAbstractItemView::SingleSelection);
    itemColumn->addWidget(items, 1);
    frames->addWidget(itemFrame, 1);

    auto* orderFrame = new QGroupBox("Order List", this);
    auto* orderColumn = new QVBoxLayout(orderFrame);
    order = new QTableWidget(orderFrame);
    order->setObjectName("orderList");
    order->verticalHeader()->hide();
    order->setColumnCount(4);
    order->setHorizontalHeaderLabels({"Itemcode", "ItemName", "Qty", "Per"});
    order->setColumnWidth(CodeColumn, GridFiller::pixels(1200));
    order->setColumnWidth(NameColumn, GridFiller::pixels(3600));
    order->setColumnWidth(QuantityColumn, GridFiller::pixels(800));
    order->setColumnWidth(PerColumn, GridFiller::pixels(600));
    order->setEditTriggers(QAbstractItemView::AllEditTriggers);
    orderColumn->addWidget(order, 1);
    auto* figures = new QHBoxLayout;
    count = new QLabel(orderFrame);
    count->setObjectName("count");
    value = new QLabel(orderFrame);
    value->setObjectName("value");
    figures->addWidget(count);
    figures->addStretch(1);
    figures->addWidget(value);
    orderColumn->addLayout(figures);
    frames->addWidget(orderFrame, 1);

    auto* buttons = new QHBoxLayout;
    auto* printButton = orderListButton(this, "Print ");
    auto* refreshButton = orderListButton(this, "Refresh");
    auto* clearButton = orderListButton(this, "Clear Table");
    auto* cancelButton = orderListButton(this, "&Cancel");
    auto* closeButton = orderListButton(this, "&Close");
    for (QPushButton* button : {printButton, refreshButton, clearButton, cancelButton, closeButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    column->addLayout(buttons);

    connect(printButton, &QPushButton::clicked, this, [this] { printList(); });
    connect(refreshButton, &QPushButton::clicked, this, [this] { showList(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearList(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { exit(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { exit(); });
    connect(items, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { addItem(row); });
    connect(order, &QTableWidget::cellChanged, this, &OrderListWindow::quantityChanged);

    // Each company's entry text is shown, and its code is kept as the item's data, which
    // `showItems` reads back.
    if (const std::optional<QList<OrderListCompany>> read = list.companies()) {
        for (const OrderListCompany& company : *read)
            companies->addItem(company.entry, company.code);
    }
    // An empty list leaves no company chosen (index -1), which `showItems` treats as "nothing to
    // show".
    companies->setCurrentIndex(companies->count() > 0 ? 0 : -1);
    // Connected only after the box is filled, so adding the first company does not trigger a load;
    // `showItems` is then called once by hand.
    connect(companies, &QComboBox::currentIndexChanged, this, [this] { showItems(); });
    showItems();
    showList();
    setFocusProxy(companies);
}

void OrderListWindow::showItems() {
    const QVariant code = companies->currentData();
    // No company is chosen, so the item grid is emptied rather than left with another company's
    // items.
    if (!code.isValid()) {
        items->clear();
        items->setRowCount(0);
        return;
    }
    const std::optional<GridContent> content = list.items(code.toLongLong());
    // If the read fails, the grid keeps what it already showed.
    if (!content)
        return;
    GridFiller::show(items, *content, OrderItemWidths);
    widenToContents(items);
    // Column 3 holds the packs in stock; it is right-aligned like the order grid's quantities.
    for (int row = 0; row < items->rowCount(); ++row)
        if (QTableWidgetItem* quantity = items->item(row, 3))
            quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void OrderListWindow::addItem(int row) {
    // Column 0 is the hidden serial, so the item's code and name are read from columns 1 and 2.
    const QTableWidgetItem* code = items->item(row, 1);
    const QTableWidgetItem* name = items->item(row, 2);
    if (!code || !name)
        return;
    // The order grid is rebuilt only when the item was really added; any other `Added` result
    // leaves it as it is.
    if (list.add(code->text(), name->text()) == OrderList::Added::Added)
        showList();
}

void OrderListWindow::showList() {
    const std::optional<OrderList::Shown> shown = list.show();
    if (!shown)
        return;
    // Filling the cells sends `cellChanged` for each one, and `quantityChanged` ignores those
    // while this flag is set.
    showing = true;
    rowids.clear();
    order->setRowCount(static_cast<int>(shown->rows.size()));
    for (int row = 0; row < shown->rows.size(); ++row) {
        const OrderListRow& each = shown->rows[row];
        rowids.append(each.rowid);
        order->setItem(row, CodeColumn, orderListCell(each.code, false));
        order->setItem(row, NameColumn, orderListCell(each.name, false));
        auto* quantity = orderListCell(QString::number(each.quantity), true);
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        order->setItem(row, QuantityColumn, quantity);
        // Only the quantity cell is editable; code, name and per stay read-only.
        order->setItem(row, PerColumn, orderListCell(QString::number(each.per), false));
    }
    widenToContents(order);
    count->setText(OrderList::countText(shown->rows.size()));
    value->setText(OrderList::valueText(shown->value));
    showing = false;
}

void OrderListWindow::quantityChanged(int row, int column) {
    // The row check covers rows for which no rowid was recorded.
    if (showing || column != QuantityColumn || row >= rowids.size())
        return;
    // The rowid and the typed text are copied now, because `showList` replaces the grid's items
    // and rowids before the queued call runs.
    const long long rowid = rowids[row];
    const QString typed = order->item(row, column)->text();
    // Shown again once the grid has finished with its editor.
    QMetaObject::invokeMethod(
        this,
        [this, rowid, typed] {
            // Whatever `changeQuantity` makes of the text, the grid is rebuilt from the stored
            // list, so it shows what was actually saved.
            list.changeQuantity(rowid, typed);
            showList();
        },
        Qt::QueuedConnection);
}

void OrderListWindow::clearList() {
    // The grid is refreshed only when clearing succeeded.
    if (list.clear())
        showList();
}

void OrderListWindow::printList() {
    list.print();
}

void OrderListWindow::exit() {
    WindowFrame::close(this);
    // `exitChosen` is sent only for the window's own buttons; a close by any other route goes only
    // through `closeEvent`.
    Q_EMIT exitChosen();
}

void OrderListWindow::closeEvent(QCloseEvent* event) {
    // Runs on every close, including through the window frame, so the session's record of this
    // window is reset whichever way it closes.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
