#pragma once

#include "base/KeyTable.h"
#include "stock/CardLine.h"

#include <QString>
#include <Qt>

class StockCard;
enum class CardBox;

// The key map of the stock entry form: which call a key pressed in a box, a cell or a
// picker makes on the card. The window forwards every key here and redraws when the card
// took it.
class StockKeys {
public:
    enum class Outcome {
        Ignored,   // the box handles the key as typing
        Handled,   // the card took it
        Swallowed, // the item picker takes no typing: the key is dropped
    };
    // Where a key is pressed: the cells that have keys of their own, then the boxes.
    enum class Place {
        CodeCell,
        UnitsCell,
        OtherCell,
        PartyCode,
        Paid,
        LoadCard,
        ItemPicker,
        PartyList,
        CompanyList,
        MonthPicker,
    };
    using Table = KeyTable<StockCard, Place, Outcome>;

    static const Table& table();
    static Place placeOf(CardBox box, CardCell cell);
    // `typed` is what the box holds: the month picker passes its month as ISO text.
    static Outcome press(StockCard& card, CardBox box, CardCell cell, int key,
                         Qt::KeyboardModifiers modifiers, const QString& typed = {});
};
