#include "master/AreaEntry.h"

// The code runs to the first non-digit rather than over a fixed width, so that codes of
// any length read whole.
qsizetype AreaEntry::codeLength(const QString& entry) {
    qsizetype length = 0;
    while (length < entry.size() && entry[length] >= '0' && entry[length] <= '9')
        ++length;
    return length;
}

long long AreaEntry::code(const QString& entry) {
    return entry.left(codeLength(entry)).toLongLong();
}

QString AreaEntry::name(const QString& entry) {
    return entry.mid(codeLength(entry)).trimmed();
}
