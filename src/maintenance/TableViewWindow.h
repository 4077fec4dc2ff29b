#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;

// "Table View": a typed query and its rows in a grid; the running is TableQuery's.
class TableViewWindow : public QWidget {
    Q_OBJECT
public:
    explicit TableViewWindow(Session& session, QWidget* parent = nullptr);

    QLineEdit* queryBox() const { return query; }
    QPushButton* showButton() const { return show; }
    QTableWidget* grid() const { return table; }
    // Says when only the first rows of a long result are shown.
    QLabel* cutNote() const { return note; }

    // Fills the grid with the query's rows, or says the engine's failure and keeps the grid.
    void showRows();

private:
    Session& session;
    QLineEdit* query;
    QPushButton* show;
    QTableWidget* table;
    QLabel* note;
};
