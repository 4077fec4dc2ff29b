#pragma once

// The boxes of an invoice sheet that take the cursor or text. Row boxes (Code to Net)
// mean the boxes of the cursor row; the List boxes those of the lookup list's cursor row.
enum class SheetBox {
    Account,
    CustomerName,
    Form,
    Code,
    Name,
    Price,
    Quantity,
    Tax,
    Discount,
    Net,
    Percent,
    Amount,
    Recovery,
    Password,
    LoadNumber, // "Load Invoice No:"
    ListCode,
    ListCost,
    ListSale,
    ListStock,
    Formulas,
};

inline bool isRowBox(SheetBox box) {
    return box >= SheetBox::Code && box <= SheetBox::Net;
}

inline bool isListBox(SheetBox box) {
    return box >= SheetBox::ListCode && box <= SheetBox::ListStock;
}
