#pragma once

// Control characters that dot-matrix printers understand (Epson ESC/P).
namespace PrinterControl {
constexpr char CondensedOn = 15;
constexpr char DoubleWidth = 14; // for the rest of the line
constexpr char CondensedOff = 18;
} // namespace PrinterControl
