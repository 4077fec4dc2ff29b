#pragma once

#include "invoicing/SheetBox.h"

#include <QFrame>
#include <array>

class LookupList;
class QLabel;
class QLineEdit;

// The lookup list over the sheet: its heading and the 8 rows it shows of the customers or
// items found. In the item list the unit cost and sale price boxes take new prices.
class LookupListView : public QFrame {
    Q_OBJECT

public:
    static constexpr int Columns = 4; // code, cost, sale price, stock: the boxes of a row

    explicit LookupListView(QWidget* parent = nullptr);

    void display(const LookupList& list);
    // The box of a column (ListCode to ListStock) on a shown row.
    QLineEdit* box(SheetBox which, int row) const;

private:
    struct Row {
        QLineEdit* code = nullptr;
        QLabel* name = nullptr;
        QLineEdit* cost = nullptr;
        QLineEdit* sale = nullptr;
        QLineEdit* stock = nullptr;
        QLabel* company = nullptr;
    };

    QLabel* heading = nullptr;
    std::array<Row, 8> rows{};
};
