/*
 * Makes two "From:"/"To:" pairs, one of date edits and one of signed invoice-number boxes, each
 * pair in a frame of its own under `parent`, and returns the widget pointers. The caller places
 * the frames in its layout, and the parent owns every widget.
 */
#include "reports/windows/SaleRangeBoxes.h"

#include "base/KeyFilters.h"
#include "widgets/KeyFilterEdit.h"

#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A frame holding "From:" first and "To:" second, in a row.
template <typename Box> QFrame* fromToFrame(QWidget* parent, Box*& from, Box*& to) {
    // The new boxes are written back through the reference parameters, so the caller's struct
    // fields point at them.
    auto* frame = new QFrame(parent);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    from = new Box(frame);
    to = new Box(frame);
    row->addWidget(new QLabel("From:", frame));
    row->addWidget(from);
    row->addWidget(new QLabel("To:", frame));
    row->addWidget(to);
    row->addStretch(1);
    return frame;
}

} // namespace

SaleRangeBoxes SaleRangeBoxes::make(QWidget* parent) {
    SaleRangeBoxes boxes;
    boxes.dates = fromToFrame(parent, boxes.dateFrom, boxes.dateTo);
    boxes.dateFrom->setObjectName("dateFrom");
    boxes.dateTo->setObjectName("dateTo");
    for (QDateEdit* date : {boxes.dateFrom, boxes.dateTo}) {
        // Both dates get a calendar popup and show as day, month and four-digit year, separated by
        // dashes.
        date->setCalendarPopup(true);
        date->setDisplayFormat("dd-MM-yyyy");
    }
    boxes.invoices = fromToFrame(parent, boxes.invoiceFrom, boxes.invoiceTo);
    boxes.invoiceFrom->setObjectName("invoiceFrom");
    boxes.invoiceTo->setObjectName("invoiceTo");
    // Return invoices are numbered below 0.
    for (QLineEdit* number : {boxes.invoiceFrom, boxes.invoiceTo}) {
        // Each invoice box is capped at 110 pixels and given the signed decimal key filter.
        number->setMaximumWidth(110);
        KeyFilterEdit::install(number, &KeyFilters::signedDecimal);
    }
    return boxes;
}
