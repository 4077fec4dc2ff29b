#pragma once

#include "master/TelephoneDirectory.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class Session;

// "Telephone Directory": finding people on one tab, adding them on the other.
// TelephoneDirectory keeps the found list and its current entry; this window shows them.
class TelephoneDirectoryWindow : public QWidget {
    Q_OBJECT

public:
    explicit TelephoneDirectoryWindow(Session& session, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeFindPage();
    QWidget* makeAddPage();

    void search();
    void showAll();
    void showList();
    void showEntry();
    void next();
    void previous();
    void add();
    void tabChanged(int index);
    bool addBoxKey(QObject* box, int key);
    void closeWindow();

    TelephoneDirectory directory;
    QTabWidget* tabs = nullptr;
    QRadioButton* byName = nullptr;
    QRadioButton* byAddress = nullptr;
    QLineEdit* searchBox = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* countLabel = nullptr;
    // Name, address, mobile, residence, office of the current entry.
    std::array<QLabel*, 5> values{};
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    // Name, address, mobile, residence, office: the order Enter, Up and Down move in.
    std::array<QLineEdit*, 5> addBoxes{};
    QPushButton* addButton = nullptr;
};
