#pragma once

#include "maintenance/TableQuery.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;
class TableQueryRun;

// "Table View": a typed select and its rows in a grid; the running is TableQuery's, on a
// thread of its own, so the window stays free: "Stop" or Escape ends a statement, and so does
// its time limit, said with a message. Opened after the administrator password
// (TableQuery::admitted).
class TableViewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TableViewWindow(Session& session, QWidget* parent = nullptr,
                             int timeLimitMs = TableQuery::TimeLimitMs);
    ~TableViewWindow() override;

    QLineEdit* queryBox() const { return query; }
    QPushButton* showButton() const { return show; }
    QPushButton* stopButton() const { return stopper; }
    QTableWidget* grid() const { return table; }
    // Says that a statement runs, that it was stopped, or that only the first rows of a long
    // result are shown.
    QLabel* note() const { return noteLabel; }
    bool reading() const;

    // Starts the query; its rows fill the grid when it ends, or its failure is said and the
    // grid kept.
    void showRows();
    void stopReading();

Q_SIGNALS:
    // A statement ended, whichever way.
    void rowsRead();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showResult(const TableQuery::Result& result);

    Session& session;
    QLineEdit* query;
    QPushButton* show;
    QPushButton* stopper;
    QTableWidget* table;
    QLabel* noteLabel;
    TableQueryRun* runner;
};
