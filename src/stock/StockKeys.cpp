/*
 * Builds the stock entry form's key map once and routes key presses through it. placeOf folds the
 * card's focused box and cell into a Place, and press looks the key up for that place in the
 * KeyTable and calls the matching StockCard method. Most entries call a card member through
 * Table::run; the save and new-card keys use the small adapters here, which always report Handled.
 */
#include "stock/StockKeys.h"

#include "stock/StockCard.h"

#include <QDate>

namespace {

using Outcome = StockKeys::Outcome;
using Place = StockKeys::Place;
using Table = StockKeys::Table;
using Mods = KeyModifiers;

// Every grid cell shares these keys; the code cell and the units cell also get keys of their own
// below.
const std::vector<Place> Cells{Place::CodeCell, Place::UnitsCell, Place::OtherCell};
const std::vector<Place> Lists{Place::PartyList, Place::CompanyList};

// F5 saves without printing; F4 passes true to print as well.
Outcome save(StockCard& card, Place, const QString&) {
    card.requestSave(false);
    return Outcome::Handled;
}

Outcome saveAndPrint(StockCard& card, Place, const QString&) {
    card.requestSave(true);
    return Outcome::Handled;
}

Outcome newCard(StockCard& card, Place, const QString&) {
    card.newCard();
    return Outcome::Handled;
}

} // namespace

const StockKeys::Table& StockKeys::table() {
    // A function-local static, built on the first call and kept afterwards. Each entry lists the
    // places it holds in, the key, the modifiers and the handler. The item picker's AnyKey entry
    // returns Swallowed, so typing never reaches the picker.
    static const Table keys({
        // The cells of the current line.
        {Cells, Qt::Key_Return, Mods::Any, Table::run<&StockCard::enter>},
        {Cells, Qt::Key_Down, Mods::Any, Table::run<&StockCard::moveDown>},
        {Cells, Qt::Key_Up, Mods::Any, Table::run<&StockCard::moveUp>},
        {Cells, Qt::Key_Left, Mods::Any, Table::run<&StockCard::moveLeft>},
        {{Place::CodeCell}, Qt::Key_Home, Mods::Any, Table::run<&StockCard::home>},
        {{Place::CodeCell}, Qt::Key_End, Mods::Any, Table::run<&StockCard::end>},
        {Cells, Qt::Key_F4, Mods::Any, saveAndPrint},
        {Cells, Qt::Key_F5, Mods::Any, save},
        {Cells, Qt::Key_F7, Mods::Any, Table::run<&StockCard::tickReturn>},
        {Cells, Qt::Key_F9, Mods::Any, Table::run<&StockCard::deleteLine>},
        {Cells, Qt::Key_F10, Mods::Any, Table::run<&StockCard::undoLine>},
        {Cells, Qt::Key_F12, Mods::Any, newCard},
        {{Place::UnitsCell}, Qt::Key_Escape, Mods::Any, Table::run<&StockCard::unlockUnits>},
        // The header boxes.
        {{Place::PartyCode}, Qt::Key_Return, Mods::Any, Table::run<&StockCard::enter>},
        {{Place::PartyCode}, Qt::Key_F7, Mods::Any, Table::run<&StockCard::tickReturn>},
        {{Place::PartyCode}, Qt::Key_End, Mods::Any, Table::run<&StockCard::partyEnd>},
        {{Place::PartyCode}, Qt::Key_F12, Mods::Any, newCard},
        {{Place::LoadCard}, Qt::Key_Return, Mods::Any, Table::run<&StockCard::enter>},
        {{Place::LoadCard}, Qt::Key_Home, Mods::Any, Table::run<&StockCard::loadCardHome>},
        {{Place::LoadCard}, Qt::Key_Escape, Mods::Any, Table::run<&StockCard::loadCardEscape>},
        {{Place::LoadCard}, Qt::Key_F12, Mods::Any, newCard},
        {{Place::Paid}, Qt::Key_Return, Mods::Any, Table::run<&StockCard::enter>},
        {{Place::Paid}, Qt::Key_End, Mods::Any, Table::run<&StockCard::paidEnd>},
        // The pickers over the grid.
        {{Place::ItemPicker}, Qt::Key_Return, Mods::Any, Table::run<&StockCard::pickerEnter>},
        {{Place::ItemPicker}, Qt::Key_Down, Mods::Any, Table::run<&StockCard::pickerDown>},
        {{Place::ItemPicker}, Qt::Key_Up, Mods::Any, Table::run<&StockCard::pickerUp>},
        {{Place::ItemPicker}, Qt::Key_Escape, Mods::Any, Table::run<&StockCard::pickerEscape>},
        {{Place::ItemPicker},
         Table::AnyKey,
         Mods::Any,
         [](StockCard&, Place, const QString&) { return Outcome::Swallowed; }},
        {Lists, Qt::Key_Return, Mods::Any, Table::run<&StockCard::listEnter>},
        {Lists, Qt::Key_Escape, Mods::Any, Table::run<&StockCard::listEscape>},
        {Lists, Qt::Key_Down, Mods::Any, Table::run<&StockCard::listDown>},
        {Lists, Qt::Key_Up, Mods::Any, Table::run<&StockCard::listUp>},
        {{Place::MonthPicker},
         Qt::Key_Return,
         Mods::Any,
         [](StockCard& card, Place, const QString& typed) {
             // typed is the picker's month as ISO text; text that is not an ISO date reaches
             // monthEnter as an invalid QDate.
             card.monthEnter(QDate::fromString(typed, Qt::ISODate));
             return Outcome::Handled;
         }},
    });
    return keys;
}

StockKeys::Place StockKeys::placeOf(CardBox box, CardCell cell) {
    switch (box) {
    case CardBox::Cell:
        if (cell == CardCell::Code)
            return Place::CodeCell;
        // The grid's cells split three ways: the Code cell, the UNT cell, and every other cell.
        return cell == CardCell::UNT ? Place::UnitsCell : Place::OtherCell;
    case CardBox::PartyCode:
        return Place::PartyCode;
    case CardBox::Paid:
        return Place::Paid;
    case CardBox::LoadCard:
        return Place::LoadCard;
    case CardBox::ItemPicker:
        return Place::ItemPicker;
    case CardBox::PartyList:
        return Place::PartyList;
    case CardBox::CompanyList:
        return Place::CompanyList;
    case CardBox::MonthPicker:
        // MonthPicker, and any value outside the listed boxes, leaves the switch and ends as
        // MonthPicker.
        break;
    }
    return Place::MonthPicker;
}

StockKeys::Outcome StockKeys::press(StockCard& card, CardBox box, CardCell cell, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& typed) {
    return table().press(card, placeOf(box, cell), key, modifiers, typed);
}
