#pragma once

#include "master/CustomerList.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PagedGrid;
class QTableWidget;
class Session;

// The customer tab of the addition card: the entry frame with its area list and the
// searchable customer list. Enter moves code → name → address → area → "Save / Add";
// the area list takes no typed characters, so only a listed area can be picked.
class CustomerPage : public QWidget {
    Q_OBJECT

public:
    explicit CustomerPage(Session& session, QWidget* parent = nullptr);

    void refreshList();
    // Reads the area list again from `Terr`.
    void refillAreas();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CustomerList::Search currentSearch() const;
    void searchByChosen();
    void save();
    void remove();
    void clear();
    void offerNextCode();
    void print();
    void copyRow(int row);
    void pickArea(long long areaCode);

    Session& session;
    CustomerList list;
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* address = nullptr;
    QComboBox* area = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* clearButton = nullptr;
    QLineEdit* search = nullptr;
    QRadioButton* searchByArea = nullptr;
    QRadioButton* orderBySerial = nullptr;
    QTableWidget* grid = nullptr;
    PagedGrid* pages = nullptr;
};
