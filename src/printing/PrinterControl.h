#pragma once

#include <QByteArray>

// Control characters that dot-matrix printers understand (Epson ESC/P).
namespace PrinterControl {
constexpr char CondensedOn = 15;
constexpr char DoubleWidth = 14; // for the rest of the line
constexpr char CondensedOff = 18;
constexpr char Escape = 27;
// Feeds the paper back by 30/216 inch.
inline QByteArray reverseFeed() {
    return QByteArray("\x1bj\x1e", 3);
}
} // namespace PrinterControl
