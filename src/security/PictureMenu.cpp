/*
 * Holds the picture menu's current entry and turns key presses into moves or choices; it does
 * nothing while disabled.
 */
#include "security/PictureMenu.h"

#include <Qt>
#include <array>

QString PictureMenu::caption(int entry) {
    constexpr std::array<const char*, EntryCount> captions{
        " 1   INVOICE                             CTRL+I",
        " 2.  ADD STOCK                      CTRL+K",
        " 3.  CHANGE STOCK             CTRL+S",
        " 4.   INVOICE VIEW               CTRL+W",
        " 5.   ADD STOCK VIEW         CTRL+A",
        " 6.    DAILY SALE                   CTRL+R",
        " 7.   CREDIT DEBIT               CTRL+B",
        " 8.    LEDGER                          CTRL+G",
        " 9.   EXIT                                   CTRL+X",
    };
    if (entry < 1 || entry > EntryCount)
        return {};
    // Entries count from 1, so entry 1 is captions[0].
    return QString::fromLatin1(captions[static_cast<size_t>(entry - 1)]);
}

void PictureMenu::setCurrent(int newEntry) {
    if (newEntry >= 1 && newEntry <= EntryCount)
        entry = newEntry;
}

PictureMenu::KeyResult PictureMenu::press(int qtKey) {
    if (!on)
        return {};
    switch (qtKey) {
    case Qt::Key_Up:
        // At entry 1, setCurrent(0) is ignored, so Up stops at the top, and Down stops at 9 the
        // same way; both are still reported as handled.
        setCurrent(entry - 1);
        return {true, 0};
    case Qt::Key_Down:
        setCurrent(entry + 1);
        return {true, 0};
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {true, entry};
    default:
        break;
    }
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9) {
        // Key_1 to Key_9 follow Key_0 in Qt's key codes, so Key_7 minus Key_0 gives entry 7.
        entry = qtKey - Qt::Key_0;
        return {true, entry};
    }
    return {};
}
