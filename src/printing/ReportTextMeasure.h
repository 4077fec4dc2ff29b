#pragma once

#include "printing/ReportControl.h"

#include <QFont>
#include <QHash>
#include <QString>

// How wide a text prints, in twips, in the font the painter draws it with. The painter's
// fonts are unhinted and unkerned, so a text is as wide as its characters' advances added up
// (read once per font and kept), and a little room is added for a printer that rounds the
// font's size to its dots.
// Without a display (the command line) the advances are a generous estimate. One measure
// belongs to one lay-out on one thread.
class ReportTextMeasure {
public:
    // Twips kept clear between two texts of one line.
    static constexpr int Gutter = 90;

    // The font the painter draws a report font with.
    static QFont fontOf(const ReportFont& font);

    double width(const QString& text, const ReportFont& font);

private:
    QHash<char16_t, double>& advancesOf(const ReportFont& font);

    QHash<QString, QHash<char16_t, double>> fonts;
};
