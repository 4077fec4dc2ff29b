#pragma once

#include <QVariant>

// Values into and out of a statement on the server, in the forms the data file's engine
// stores and gives back (StatementValues): dates, times and flags bind as the texts and
// whole numbers the file holds; whole numbers read as qlonglong (the driver gives one above
// 0 as an unsigned one), flags as 0 or 1, an empty column as a null text. Every read goes
// through here: value(), firstRow() and rows(), and the rows of the query run() hands over.
class ServerValues {
public:
    // `number`: the placeholder takes a number, where an empty text, or one that is not a
    // number, means no value (the file keeps the text, which no number equals).
    static QVariant bindable(const QVariant& value, bool number = false);
    static QVariant read(const QVariant& value);
};
