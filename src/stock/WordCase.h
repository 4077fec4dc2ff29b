#pragma once

#include <QString>

// Names as the stock cards store them.
namespace WordCase {

// Lower case, with every letter a..z that starts the text or follows a character outside
// a..z in capitals: "PANADOL 500MG tab" becomes "Panadol 500Mg Tab".
QString proper(const QString& text);
// First letter in capitals, the rest in lower case.
QString firstCapital(const QString& text);

} // namespace WordCase
