#pragma once

#include "invoicing/SheetBox.h"

#include <array>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;
struct RowTexts;
struct SheetColours;

// One row of the sheet: code, name, "@", price, quantity, tax (locked), discount and net
// (locked) boxes, placed on one line of the rows' grid.
class SheetRowBoxes {
public:
    static constexpr int BoxCount = 7;
    // The boxes from left to right: code, name, price, quantity, tax, discount, net.
    static constexpr std::array<SheetBox, BoxCount> Order = {
        SheetBox::Code, SheetBox::Name,     SheetBox::Price, SheetBox::Quantity,
        SheetBox::Tax,  SheetBox::Discount, SheetBox::Net};

    SheetRowBoxes(QWidget* parent, QGridLayout* grid, int gridRow, int rowNumber);

    QLineEdit* box(SheetBox which) const;
    const std::array<QLineEdit*, BoxCount>& all() const { return boxes; }
    void show(const RowTexts& texts) const;
    void setEnabled(bool enabled) const;
    void applyColours(const SheetColours& colours) const;

private:
    std::array<QLineEdit*, BoxCount> boxes{};
    QLabel* at = nullptr;
};
