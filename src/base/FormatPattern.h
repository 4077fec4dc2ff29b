#pragma once

#include <QString>
#include <QVariant>

// Texts of numbers and dates by a picture, the way desktop-database statements write them:
// Format(x, "#,##0.00"), Format(d, "dd-mmm-yyyy"). Number pictures use 0 (digit), # (digit
// when needed), "," (thousands) and "." (decimals), rounding half away from zero. Date
// pictures use d, m, y, h, n (minutes), s and AM/PM, case-insensitive, with English names.
// Text in double quotes, and any other character, passes through.
class FormatPattern {
public:
    // A NULL gives ""; a text that does not fit the picture comes back as it is; an empty
    // picture gives the plain text of the value (5.0 as "5").
    static QString apply(const QVariant& value, const QString& pattern);
};
