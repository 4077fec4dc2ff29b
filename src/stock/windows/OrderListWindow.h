#pragma once

#include "stock/OrderList.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTableWidget;
class Session;

// "&List Making": the companies' items on the left, a double-click adding one to the order
// list on the right, whose quantities are typed in place; its count and value, the order
// form on the line printer, and clearing the list. The rules are `OrderList`'s; the window
// holds the controls.
class OrderListWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 6;
    // The order grid's columns.
    enum Column { CodeColumn, NameColumn, QuantityColumn, PerColumn };

    explicit OrderListWindow(Session& session, QWidget* parent = nullptr);

    QComboBox* companyList() const { return companies; }
    QTableWidget* itemGrid() const { return items; }
    QTableWidget* orderGrid() const { return order; }
    QLabel* countLabel() const { return count; }
    QLabel* valueLabel() const { return value; }

    void showItems();
    void addItem(int row);
    void showList();
    void clearList();
    void printList();
    // "&Cancel" and "&Close".
    void exit();

Q_SIGNALS:
    // The window has closed by its own buttons: the invoice sheet comes back to the front.
    void exitChosen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void quantityChanged(int row, int column);

    Session& session;
    OrderList list;
    QList<long long> rowids; // of the order grid's rows
    bool showing = false;
    QComboBox* companies = nullptr;
    QTableWidget* items = nullptr;
    QTableWidget* order = nullptr;
    QLabel* count = nullptr;
    QLabel* value = nullptr;
};
