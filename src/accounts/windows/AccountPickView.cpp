/*
 * Shows the PickList of accounts as a read-only table that selects one whole row at a time. The
 * PickList holds the rows and the cursor, and the table only mirrors them. open fills the cells,
 * sizes the widget to the list's visible row count and takes the focus. Up and Down move the
 * list's cursor and redraw it. Enter emits chosen with the current row and Esc emits cancelled;
 * both hide the view and close the list.
 */
#include "accounts/windows/AccountPickView.h"

#include <QHeaderView>
#include <QKeyEvent>

AccountPickView::AccountPickView(bool withAddress, QWidget* parent)
    : QTableWidget(parent), addresses(withAddress) {
    setObjectName("pickList");
    const QStringList headings = withAddress ? QStringList{"Acc No", "Name", "Address", "Balance"}
                                             : QStringList{"Acc No", "Name", "Balance"};
    setColumnCount(int(headings.size()));
    setHorizontalHeaderLabels(headings);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // The name column takes the spare width.
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The chosen row white on blue, also while another widget has the focus.
    setStyleSheet("QTableWidget::item:selected { background: #000080; color: white; }");
    hide();
}

void AccountPickView::open(const QList<AccountRow>& found) {
    pick.open(found);
    setRowCount(pick.count());
    for (int row = 0; row < pick.count(); ++row) {
        const AccountRow& account = pick.at(row);
        QStringList cells{QString::number(account.accno), account.name};
        if (addresses)
            cells << account.address;
        // The balance is always the last cell, shown with two decimals and right aligned below.
        cells << QString::number(account.balance, 'f', 2);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            if (column == cells.size() - 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(row, column, item);
        }
    }
    resizeColumnToContents(0);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    // The height is the header, plus one row height for each visible row, plus the frame on both
    // sides. For example, a 25-pixel header, 30-pixel rows, 8 visible rows and a 1-pixel frame
    // give 25 + 240 + 2 = 267.
    setFixedHeight(horizontalHeader()->height() + rowHeight * pick.visibleCount() +
                   2 * frameWidth());
    show();
    raise();
    setFocus();
    showCursor();
}

void AccountPickView::showCursor() {
    // With no choice there is no cursor to show, and the table keeps whatever it showed last.
    if (!pick.hasChoice())
        return;
    setCurrentCell(pick.cursor(), 0);
    selectRow(pick.cursor());
    scrollToItem(item(pick.cursor(), 0));
}

void AccountPickView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Down:
        pick.moveDown();
        showCursor();
        return;
    case Qt::Key_Up:
        pick.moveUp();
        showCursor();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (pick.hasChoice()) {
            // The row is copied before close(), so the emitted row does not depend on the list
            // after it is closed.
            const AccountRow row = pick.chosen();
            hide();
            pick.close();
            Q_EMIT chosen(row);
        }
        return;
    case Qt::Key_Escape:
        hide();
        pick.close();
        Q_EMIT cancelled();
        return;
    default:
        // Other keys are not passed to the table, so its own key handling (moving the current
        // cell, searching by typed text) never runs and the cursor stays the PickList's.
        event->accept();
    }
}
