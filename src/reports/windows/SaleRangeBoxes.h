#pragma once

class QDateEdit;
class QFrame;
class QLineEdit;
class QWidget;

// The "From:"/"To:" dates and invoice numbers that the sale and invoice report windows share,
// each pair in a frame of its own for its check box to enable.
struct SaleRangeBoxes {
    QFrame* dates = nullptr;
    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QFrame* invoices = nullptr;
    QLineEdit* invoiceFrom = nullptr;
    QLineEdit* invoiceTo = nullptr;

    static SaleRangeBoxes make(QWidget* parent);
};
