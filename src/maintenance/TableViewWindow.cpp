/*
 * Shows a typed query's rows in a grid, running it once at opening with "select * from INFO" and
 * again on each Show click.
 */
#include "maintenance/TableViewWindow.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "maintenance/TableQuery.h"
#include "widgets/GridFiller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TableViewWindow::TableViewWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), query(new QLineEdit("select * from INFO", this)),
      show(new QPushButton("Show", this)), table(new QTableWidget(this)), note(new QLabel(this)) {
    setWindowTitle("Table View");
    query->setObjectName("query");
    show->setObjectName("show");
    table->setObjectName("grid");
    note->setObjectName("cutNote");
    note->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(query, 1);
    top->addWidget(show);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(note);
    layout->addWidget(table, 1);
    resize(900, 560);

    connect(show, &QPushButton::clicked, this, &TableViewWindow::showRows);
    showRows();
    query->setFocus();
}

void TableViewWindow::showRows() {
    // Runs on the window's thread with no stop flag, so only the time limit ends a long statement;
    // on failure the grid and the note keep their last contents.
    const TableQuery::Result result = TableQuery(session).run(query->text());
    if (!result.ok) {
        session.prompter().message(result.failure, QString(), Prompter::Icon::None,
                                   Prompter::Buttons::Ok);
        return;
    }
    GridFiller::show(table, result.grid);
    // Wider where the values need it, so typed columns of names and texts read whole.
    table->resizeColumnsToContents();
    // Each column gets its content width plus 12, held between GridFiller::columnWidth and 400:
    // content 500 wide becomes 400.
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(
            column, qBound(GridFiller::columnWidth, table->columnWidth(column) + 12, 400));
    note->setText(QString("The first %1 rows are shown").arg(TableQuery::ShownRows));
    // The note's text is set on every success but shown only when more rows were read than
    // ShownRows.
    note->setVisible(result.cut);
}
