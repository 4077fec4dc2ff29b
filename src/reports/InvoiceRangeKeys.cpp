#include "reports/InvoiceRangeKeys.h"

#include <Qt>
#include <iterator>

namespace {

using KeyPlace = InvoiceRangeKeys::Place;
using KeyMove = InvoiceRangeKeys::Move;

constexpr KeyPlace Commands[] = {KeyPlace::StockShow,   KeyPlace::StockPrint,
                                 KeyPlace::PrsShow,     KeyPlace::PrsPrint,
                                 KeyPlace::PostingShow, KeyPlace::PostingPrint};
constexpr int CommandCount = static_cast<int>(std::size(Commands));

int commandIndex(KeyPlace place) {
    for (int i = 0; i < CommandCount; ++i)
        if (Commands[i] == place)
            return i;
    return -1;
}

KeyMove focusOn(KeyPlace place) {
    return {KeyMove::Kind::Focus, place};
}

KeyMove fieldKey(KeyPlace place, int key, const QString& typed) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (typed.isEmpty())
            return {KeyMove::Kind::Stay, place};
        switch (place) {
        case KeyPlace::Start:
            return focusOn(KeyPlace::End);
        case KeyPlace::End:
            return focusOn(KeyPlace::Area);
        default:
            return focusOn(Commands[0]);
        }
    }
    if (key == Qt::Key_Up) {
        if (place == KeyPlace::End)
            return focusOn(KeyPlace::Start);
        if (place == KeyPlace::Area)
            return focusOn(KeyPlace::End);
    }
    return {};
}

} // namespace

InvoiceRangeKeys::Move InvoiceRangeKeys::press(Place place, int key, const QString& typed) {
    const int command = commandIndex(place);
    if (command < 0)
        return fieldKey(place, key, typed);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Move::Kind::Press, place};
    case Qt::Key_Left:
        return focusOn(Place::Start);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return command + 1 < CommandCount ? focusOn(Commands[command + 1])
                                          : Move{Move::Kind::Stay, place};
    case Qt::Key_Up:
        return command > 0 ? focusOn(Commands[command - 1]) : focusOn(Place::Area);
    default:
        return {};
    }
}
