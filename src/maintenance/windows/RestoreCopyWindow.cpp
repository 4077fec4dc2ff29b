/*
 * Lists the data copies known to a CopyRestore object in a table and restores the chosen one
 * through a RestoreJob. restoreChosen lets CopyRestore confirm the row, switches the window to
 * busy and creates the job with a callback. finished clears the job, hands the result to
 * CopyRestore, refills the table and emits restored only on success. The job pointer doubles as
 * the running flag: while it is set, a second restore and Escape are both ignored. Enter on the
 * table and the Restore button take the same path.
 */
#include "maintenance/windows/RestoreCopyWindow.h"

#include "base/EnterKey.h"
#include "maintenance/RestoreJob.h"
#include "widgets/WindowFrame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

RestoreCopyWindow::RestoreCopyWindow(Session& session, QWidget* parent)
    : QWidget(parent), logic(session) {
    setWindowTitle(CopyRestore::Title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Every copy of the shop's data, newest first. Choose one and "
                                 "press Enter to put it in place.",
                                 this));
    table = new QTableWidget(0, 4, this);
    table->setHorizontalHeaderLabels({"Kind", "Made", "Size", "Checked"});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The filter catches Enter on the table, so it restores instead of getting the table's own key
    // handling.
    table->installEventFilter(this);
    layout->addWidget(table);
    auto* buttons = new QHBoxLayout;
    working = new QLabel("Restoring the copy: checking it, and copying the data as it is now "
                         "first...",
                         this);
    bar = new QProgressBar(this);
    // Busy: the steps of a restore have no count to show.
    bar->setRange(0, 0);
    layout->addWidget(working);
    layout->addWidget(bar);
    // Both stay hidden until setBusy(true) shows them for the length of a restore.
    working->hide();
    bar->hide();
    restoring = new QPushButton("&Restore", this);
    closing = new QPushButton("Close", this);
    buttons->addStretch();
    buttons->addWidget(restoring);
    buttons->addWidget(closing);
    layout->addLayout(buttons);
    connect(restoring, &QPushButton::clicked, this, &RestoreCopyWindow::restoreChosen);
    connect(closing, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    fill();
    resize(720, 420);
    table->setFocus();
}

void RestoreCopyWindow::fill() {
    const QList<DataCopies::Copy>& copies = logic.copies();
    // Rows are rebuilt from logic.copies() in its order; every cell of a row carries that copy's
    // path as its tooltip.
    table->setRowCount(int(copies.size()));
    for (int row = 0; row < copies.size(); ++row) {
        const QStringList texts = CopyRestore::shown(copies[row]);
        for (int column = 0; column < texts.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            item->setToolTip(copies[row].path);
            table->setItem(row, column, item);
        }
    }
    table->resizeColumnsToContents();
    // The first row becomes current so Enter works at once; with no copies, Restore stays off.
    if (!copies.isEmpty())
        table->setCurrentCell(0, 0);
    restoring->setEnabled(!copies.isEmpty());
}

void RestoreCopyWindow::restoreChosen() {
    // job is set while a restore runs, so a second Enter or click does nothing.
    if (job)
        return;
    const int row = table->currentRow();
    // confirm gets the row as it is, including -1 when no row is current; the copy list is indexed
    // only after confirm accepts it.
    if (!logic.confirm(row))
        return;
    setBusy(true);
    // The callback captures row, so finished can put the selection back on the same row if the
    // restore is refused.
    job = new RestoreJob(
        logic.session(), logic.copies()[row],
        [this, row](const ShopRestore::Result& result) { finished(result, row); }, this);
}

void RestoreCopyWindow::finished(const ShopRestore::Result& result, int row) {
    // Cleared first, so busy() reports false and a new restore is accepted once the window is live
    // again.
    job = nullptr;
    setBusy(false);
    logic.conclude(result);
    // Refilled because the list may change: the working label says the current data is copied
    // before the restore.
    fill();
    if (!result.restored) {
        // Refused: the list stays where the shop keeper left it.
        table->setCurrentCell(std::min(row, table->rowCount() - 1), 0);
        return;
    }
    Q_EMIT restored();
}

void RestoreCopyWindow::setBusy(bool running) {
    working->setVisible(running);
    bar->setVisible(running);
    // Restore comes back only when there is a row to restore.
    restoring->setEnabled(!running && table->rowCount() > 0);
    closing->setEnabled(!running);
    table->setEnabled(!running);
    // Focus returns to the table so Enter and Escape work again without a click.
    if (!running)
        table->setFocus();
}

bool RestoreCopyWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (EnterKey::is(key)) {
            restoreChosen();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RestoreCopyWindow::keyPressEvent(QKeyEvent* event) {
    // While a job runs, Escape is swallowed and the window cannot be closed in the middle of a
    // restore.
    if (event->key() == Qt::Key_Escape && job)
        return;
    if (event->key() == Qt::Key_Escape) {
        WindowFrame::close(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
