#pragma once

#include <QVariant>

// Values into and out of a statement on the server, in the forms the data file's engine
// stores and gives back (StatementValues): dates, times and flags bind as the texts and
// whole numbers the file holds; whole numbers read as qlonglong, flags as 0 or 1, an empty
// column as a null text.
class ServerValues {
public:
    // `number`: the placeholder takes a number, where an empty text means no value (the
    // file keeps it as an empty text, which reads back as 0).
    static QVariant bindable(const QVariant& value, bool number = false);
    static QVariant read(const QVariant& value);
};
