#pragma once

#include <QVariant>

// Values into and out of a statement on the server, in the forms the data file's engine
// stores and gives back (StatementValues): dates, times and flags bind as the texts and
// whole numbers the file holds; whole numbers read as qlonglong, flags as 0 or 1, an empty
// column as a null text.
class ServerValues {
public:
    static QVariant bindable(const QVariant& value);
    static QVariant read(const QVariant& value);
};
