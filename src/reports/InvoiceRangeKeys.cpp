/*
 * Maps a key pressed in one place of the range frame to a move, without touching any widget. The
 * three field places go to rangeFieldKey. The six command places are found by their index in
 * RangeCommandOrder, which fixes the order that Right, Down and Up walk through.
 */
#include "reports/InvoiceRangeKeys.h"

#include "base/EnterKey.h"
#include <Qt>
#include <iterator>

namespace {

using KeyPlace = InvoiceRangeKeys::Place;
using KeyMove = InvoiceRangeKeys::Move;

// The order in which the commands are walked. Right and Down add one to a command's index here,
// and Up subtracts one.
constexpr KeyPlace RangeCommandOrder[] = {KeyPlace::StockShow,   KeyPlace::StockPrint,
                                          KeyPlace::PrsShow,     KeyPlace::PrsPrint,
                                          KeyPlace::PostingShow, KeyPlace::PostingPrint};
constexpr int RangeCommandCount = static_cast<int>(std::size(RangeCommandOrder));

int rangeCommandIndex(KeyPlace place) {
    for (int i = 0; i < RangeCommandCount; ++i)
        if (RangeCommandOrder[i] == place)
            return i;
    // -1 marks a field place, which press hands to rangeFieldKey.
    return -1;
}

KeyMove rangeFocusOn(KeyPlace place) {
    return {KeyMove::Kind::Focus, place};
}

KeyMove rangeFieldKey(KeyPlace place, int key, const QString& typed) {
    if (EnterKey::is(key)) {
        // Enter in an empty box is taken, but the cursor does not move.
        if (typed.isEmpty())
            return {KeyMove::Kind::Stay, place};
        switch (place) {
        case KeyPlace::Start:
            return rangeFocusOn(KeyPlace::End);
        case KeyPlace::End:
            return rangeFocusOn(KeyPlace::Area);
        default:
            // Of the fields only Area is left here, so Enter goes to the first command, StockShow.
            return rangeFocusOn(RangeCommandOrder[0]);
        }
    }
    if (key == Qt::Key_Up) {
        if (place == KeyPlace::End)
            return rangeFocusOn(KeyPlace::Start);
        if (place == KeyPlace::Area)
            return rangeFocusOn(KeyPlace::End);
    }
    // Any other key, or Up from Start, gives Kind::None, so the box handles the key itself.
    return {};
}

} // namespace

InvoiceRangeKeys::Move InvoiceRangeKeys::press(Place place, int key, const QString& typed) {
    const int command = rangeCommandIndex(place);
    if (command < 0)
        return rangeFieldKey(place, key, typed);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Move::Kind::Press, place};
    case Qt::Key_Left:
        return rangeFocusOn(Place::Start);
    case Qt::Key_Right:
    case Qt::Key_Down:
        // From PostingPrint (index 5), 5 + 1 is not below 6, so Right or Down stays put.
        return command + 1 < RangeCommandCount ? rangeFocusOn(RangeCommandOrder[command + 1])
                                               : Move{Move::Kind::Stay, place};
    case Qt::Key_Up:
        // Up from StockShow (index 0) leaves the commands for the area code.
        return command > 0 ? rangeFocusOn(RangeCommandOrder[command - 1])
                           : rangeFocusOn(Place::Area);
    default:
        return {};
    }
}
