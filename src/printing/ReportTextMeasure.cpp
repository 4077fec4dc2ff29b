#include "printing/ReportTextMeasure.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <optional>

namespace {

constexpr double TwipsPerInch = 1440;
// A character's advance where no font can be read: wider than any digit, letter or sign
// of the report fonts but the widest capitals.
constexpr double EstimatedEm = 0.7;
// A device sets a font's size in whole dots: on a 300-dot printer a text may come out 1.3 %
// wider than the font's own measure, in the PDF file 0.5 %.
constexpr double DotRounding = 1.02;

QString keyOf(const ReportFont& font) {
    return QStringLiteral("%1|%2|%3|%4")
        .arg(font.family)
        .arg(font.points)
        .arg(font.bold ? 1 : 0)
        .arg(font.italic ? 1 : 0);
}

} // namespace

QFont ReportTextMeasure::fontOf(const ReportFont& font) {
    QFont made(font.family);
    made.setStyleHint(QFont::SansSerif);
    made.setPointSizeF(font.points);
    made.setBold(font.bold);
    made.setItalic(font.italic);
    made.setHintingPreference(QFont::PreferNoHinting);
    made.setKerning(false);
    return made;
}

QHash<char16_t, double>& ReportTextMeasure::advancesOf(const ReportFont& font) {
    return fonts[keyOf(font)];
}

double ReportTextMeasure::width(const QString& text, const ReportFont& font) {
    if (text.isEmpty())
        return 0;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return text.size() * font.points * 20 * EstimatedEm;
    QHash<char16_t, double>& advances = advancesOf(font);
    std::optional<QFontMetricsF> metrics;
    QImage device;
    double sum = 0;
    for (const QChar c : text) {
        auto found = advances.constFind(c.unicode());
        if (found == advances.constEnd()) {
            if (!metrics) {
                // A device of one dot to the twip: advances come in twips.
                device = QImage(1, 1, QImage::Format_RGB32);
                const int dotsPerMetre = qRound(TwipsPerInch / 0.0254);
                device.setDotsPerMeterX(dotsPerMetre);
                device.setDotsPerMeterY(dotsPerMetre);
                metrics.emplace(fontOf(font), &device);
            }
            found = advances.insert(c.unicode(), metrics->horizontalAdvance(c));
        }
        sum += *found;
    }
    return sum * DotRounding;
}
