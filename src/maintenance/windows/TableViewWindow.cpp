/*
 * Runs a typed statement through TableQueryRun and shows its rows in a grid. showRows starts the
 * runner and switches the Show and Stop buttons. The runner's finished signal leads to showResult,
 * which switches the buttons back and then warns of a timeout, notes a stop, reports a failure, or
 * fills the grid. The constructor runs the default statement once as the window opens.
 */
#include "maintenance/windows/TableViewWindow.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "maintenance/TableQueryRun.h"
#include "widgets/GridFiller.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TableViewWindow::TableViewWindow(Session& session, QWidget* parent, int timeLimitMs)
    : QWidget(parent), session(session), query(new QLineEdit("select * from INFO", this)),
      show(new QPushButton("Show", this)), stopper(new QPushButton("Stop", this)),
      table(new QTableWidget(this)), noteLabel(new QLabel(this)),
      runner(new TableQueryRun(session, this, timeLimitMs)) {
    setWindowTitle(TableQuery::Title);
    query->setObjectName("query");
    show->setObjectName("show");
    stopper->setObjectName("stop");
    stopper->setEnabled(false);
    table->setObjectName("grid");
    noteLabel->setObjectName("note");
    noteLabel->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(query, 1);
    top->addWidget(show);
    top->addWidget(stopper);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(noteLabel);
    layout->addWidget(table, 1);
    resize(900, 560);

    connect(show, &QPushButton::clicked, this, &TableViewWindow::showRows);
    connect(stopper, &QPushButton::clicked, this, &TableViewWindow::stopReading);
    connect(runner, &TableQueryRun::finished, this, &TableViewWindow::showResult);
    // The default statement runs as soon as the window opens.
    showRows();
    query->setFocus();
}

// The runner goes first: it stops a running statement and waits for its thread.
TableViewWindow::~TableViewWindow() {
    delete runner;
}

bool TableViewWindow::reading() const {
    return runner->running();
}

void TableViewWindow::showRows() {
    // When start refuses the statement, the buttons and the note stay as they were.
    if (!runner->start(query->text()))
        return;
    show->setEnabled(false);
    stopper->setEnabled(true);
    noteLabel->setText("Reading the rows... Escape or Stop ends it.");
    noteLabel->show();
}

void TableViewWindow::keyPressEvent(QKeyEvent* event) {
    // Escape stops only while a statement is being read; otherwise it goes to normal handling.
    if (event->key() == Qt::Key_Escape && reading()) {
        stopReading();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TableViewWindow::stopReading() {
    // Stop with nothing running does nothing.
    if (runner->running())
        runner->stop();
}

void TableViewWindow::showResult(const TableQuery::Result& result) {
    show->setEnabled(true);
    stopper->setEnabled(false);
    noteLabel->hide();
    // The checks run in this order, so a timeout is reported even if the result is also marked
    // stopped. Only a successful result touches the grid.
    if (result.timedOut) {
        session.prompter().inform(runner->query().timeLimitText(), TableQuery::Title,
                                  Prompter::Icon::Warning);
    } else if (result.stopped) {
        noteLabel->setText("Stopped: the rows shown are those of the statement before.");
        noteLabel->show();
    } else if (!result.ok) {
        session.prompter().message(result.failure, QString(), Prompter::Icon::None,
                                   Prompter::Buttons::Ok);
    } else {
        GridFiller::show(table, result.grid);
        // Wider where the values need it, so typed columns of names and texts read whole.
        table->resizeColumnsToContents();
        // Each column gets its content width plus 12, clamped between GridFiller::columnWidth and
        // 400; for example, a content width of 500 gives 512, which is capped to 400.
        for (int column = 0; column < table->columnCount(); ++column)
            table->setColumnWidth(
                column, qBound(GridFiller::columnWidth, table->columnWidth(column) + 12, 400));
        noteLabel->setText(QString("The first %1 rows are shown").arg(TableQuery::ShownRows));
        // The note stays visible only when the result was cut to the first TableQuery::ShownRows
        // rows.
        noteLabel->setVisible(result.cut);
    }
    // Emitted for every outcome, including a timeout, a stop and a failure.
    Q_EMIT rowsRead();
}
