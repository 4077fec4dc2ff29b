#pragma once

#include "master/CodeList.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// One tab of the addition card for companies, parties or areas: the entry frame and the
// search list. Enter moves code → name → "Add / Save"; CodeList decides.
class CodeListPage : public QWidget {
    Q_OBJECT

public:
    struct Options {
        bool digitsOnlyCode = false;
        bool nameSearch = false;       // a search box with its order option
        bool nextClearsName = false;   // ">>" also empties the name
        bool clearFocusesName = false; // "Clear" leaves the focus in the name box
    };

    CodeListPage(Session& session, CodeListKind kind, Options options, QWidget* parent = nullptr);

    void refreshList();
    void offerNextCode();

Q_SIGNALS:
    // An entry was saved or deleted.
    void listChanged();

private:
    void save();
    void remove();
    void clear();
    void next();
    void print();
    void copyRow(int row);

    Session& session;
    CodeList list;
    Options options;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLineEdit* search = nullptr;
    QRadioButton* byName = nullptr;
    QTableWidget* grid = nullptr;
};
