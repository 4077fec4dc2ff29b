/*
 * Converts values at the server's edge: bindable() shapes a value before it is bound to a
 * placeholder, and read() evens out a value fetched back, so both directions give the types a data
 * file gives. A null becomes a null text in both.
 */
#include "data/ServerValues.h"

#include <QDateTime>

QVariant ServerValues::bindable(const QVariant& value, bool number) {
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (value.typeId()) {
    case QMetaType::QString: {
        // A number column holds no text: where the file compares a text that is not a
        // number with a number and finds it unequal, no value compares so too.
        bool isNumber = false;
        // The check runs only when the placeholder takes a number. For example, " 12.5 " trims and
        // parses, so the text binds as written, while "abc" or "" binds as a null text.
        if (number)
            value.toString().trimmed().toDouble(&isNumber);
        if (number && !isNumber)
            return QVariant(QMetaType::fromType<QString>());
        return value;
    }
    case QMetaType::Double:
    case QMetaType::LongLong:
        return value;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
        // Flags and narrower integers widen to qlonglong, so true binds as 1.
        return QVariant::fromValue<qlonglong>(value.toLongLong());
    case QMetaType::QDateTime: {
        const QDateTime time = value.toDateTime();
        // A valid date-time binds as ISO text with milliseconds. An invalid one binds as null, not
        // as an empty text.
        return time.isValid() ? QVariant(time.toString(Qt::ISODateWithMs))
                              : QVariant(QMetaType::fromType<QString>());
    }
    case QMetaType::QTime: {
        const QTime time = value.toTime();
        return time.isValid() ? QVariant(time.toString(u"hh:mm:ss.zzz"))
                              : QVariant(QMetaType::fromType<QString>());
    }
    default:
        // Every other type binds as its text form.
        return value.toString();
    }
}

QVariant ServerValues::read(const QVariant& value) {
    if (value.isNull())
        return QVariant(QMetaType::fromType<QString>());
    switch (value.typeId()) {
    case QMetaType::ULongLong:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
        // Unsigned and narrow integers and flags all read as qlonglong, so a flag reads as 0 or 1.
        return QVariant::fromValue<qlonglong>(value.toLongLong());
    default:
        return value;
    }
}
