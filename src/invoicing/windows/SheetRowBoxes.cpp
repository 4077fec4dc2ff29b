/*
 * Creates one sheet row: seven line edits in Order plus an "@" label put in the grid just before
 * the price box, so a row spans eight grid columns. box() finds a line edit by looking its
 * SheetBox up in Order, the same array that fixed its place in boxes, and the other methods work
 * through it: show() writes a RowTexts into the seven boxes, while setEnabled and applyColours
 * change the boxes and the label together.
 */
#include "invoicing/windows/SheetRowBoxes.h"

#include "invoicing/RowTexts.h"
#include "widgets/SheetColours.h"
#include "widgets/WidgetLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Stem of a box's object name; any box not named above gets "net". Row 3's price box becomes
// "price3".
const char* nameOf(SheetBox box) {
    switch (box) {
    case SheetBox::Code:
        return "code";
    case SheetBox::Name:
        return "name";
    case SheetBox::Price:
        return "price";
    case SheetBox::Quantity:
        return "quantity";
    case SheetBox::Tax:
        return "tax";
    case SheetBox::Discount:
        return "discount";
    default:
        return "net";
    }
}

} // namespace

SheetRowBoxes::SheetRowBoxes(QWidget* parent, QGridLayout* grid, int gridRow, int rowNumber) {
    int column = 0;
    for (size_t i = 0; i < Order.size(); ++i) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QString(nameOf(Order[i])) + QString::number(rowNumber));
        boxes[i] = edit;
        // The label takes the column before price, giving Code 0, Name 1, "@" 2, Price 3, Quantity
        // 4, Tax 5, Discount 6, Net 7.
        if (Order[i] == SheetBox::Price) {
            at = new QLabel("@", parent);
            at->setAlignment(Qt::AlignCenter);
            at->setAutoFillBackground(true);
            grid->addWidget(at, gridRow, column++);
        }
        grid->addWidget(edit, gridRow, column++);
    }
    box(SheetBox::Name)->setMaxLength(30);
    box(SheetBox::Quantity)->setMaxLength(7);
    box(SheetBox::Discount)->setMaxLength(5);
    // Tax and net are read-only and take no focus, so neither keyboard nor mouse puts the cursor
    // in them.
    for (const SheetBox locked : {SheetBox::Tax, SheetBox::Net}) {
        box(locked)->setReadOnly(true);
        box(locked)->setFocusPolicy(Qt::NoFocus);
    }
    for (const SheetBox number :
         {SheetBox::Price, SheetBox::Quantity, SheetBox::Tax, SheetBox::Discount, SheetBox::Net}) {
        box(number)->setAlignment(Qt::AlignRight);
        box(number)->setMaximumWidth(number == SheetBox::Net ? 110 : 80);
    }
    box(SheetBox::Code)->setMaximumWidth(110);
    box(SheetBox::Name)->setMinimumWidth(220);
}

// A linear search over seven entries; a SheetBox not in Order, such as a list column, gives
// nullptr.
QLineEdit* SheetRowBoxes::box(SheetBox which) const {
    for (size_t i = 0; i < Order.size(); ++i) {
        if (Order[i] == which)
            return boxes[i];
    }
    return nullptr;
}

void SheetRowBoxes::show(const RowTexts& texts) const {
    WidgetLook::setTextIfChanged(box(SheetBox::Code), texts.code);
    WidgetLook::setTextIfChanged(box(SheetBox::Name), texts.name);
    WidgetLook::setTextIfChanged(box(SheetBox::Price), texts.price);
    WidgetLook::setTextIfChanged(box(SheetBox::Quantity), texts.quantity);
    WidgetLook::setTextIfChanged(box(SheetBox::Tax), texts.tax);
    WidgetLook::setTextIfChanged(box(SheetBox::Discount), texts.discount);
    WidgetLook::setTextIfChanged(box(SheetBox::Net), texts.net);
}

void SheetRowBoxes::setEnabled(bool enabled) const {
    for (QLineEdit* edit : boxes)
        edit->setEnabled(enabled);
    // The label always exists after construction, since Order holds Price.
    at->setEnabled(enabled);
}

void SheetRowBoxes::applyColours(const SheetColours& colours) const {
    // Line edits paint Base and Text, while the label, which fills its own background, takes
    // Window and WindowText.
    for (QLineEdit* edit : boxes) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colours.sheet);
        palette.setColor(QPalette::Text, colours.text);
        edit->setPalette(palette);
    }
    QPalette palette = at->palette();
    palette.setColor(QPalette::Window, colours.sheet);
    palette.setColor(QPalette::WindowText, colours.text);
    at->setPalette(palette);
    QFont font = at->font();
    // The label's point size is set back to 10 each time colours are applied.
    font.setPointSize(10);
    at->setFont(font);
}
