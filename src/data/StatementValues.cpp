/*
 * Binds a QVariantList to a prepared statement's placeholders and reads result columns back as
 * QVariants. bind checks the placeholder count, then binds each value at its 1-based position
 * through bindOne. bindOne first decides whether a value is null as the Qt driver would, then
 * picks the engine's type from the variant's type. column maps each engine storage class to one
 * QVariant type, and row collects every column of the current row.
 */
#include "data/StatementValues.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <sqlite3.h>

namespace {

bool isNullValue(const QVariant& value) {
    // A variant holding a null string, null byte array, null date, or invalid date-time or time
    // binds as NULL; an empty but non-null string binds as empty text.
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate*>(value.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(value.constData())->isValid();
    default:
        return false;
    }
}

int bindText(sqlite3_stmt* statement, int position, const QString& text, void (*lifetime)(void*)) {
    // The length is in bytes, two per UTF-16 unit.
    return sqlite3_bind_text16(statement, position, text.constData(),
                               int(text.size() * sizeof(QChar)), lifetime);
}

int bindOne(sqlite3_stmt* statement, int position, const QVariant& value) {
    if (isNullValue(value))
        return sqlite3_bind_null(statement, position);
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        // SQLITE_STATIC makes the engine refer to the variant's own bytes, so `params` must
        // outlive the run.
        return sqlite3_bind_blob(statement, position, bytes->constData(), int(bytes->size()),
                                 SQLITE_STATIC);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        // Bools bind as 0 or 1.
        return sqlite3_bind_int(statement, position, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, position, value.toDouble());
    case QMetaType::UInt:
    // UInt goes to int64 so values above the int range keep their value.
    case QMetaType::LongLong:
        return sqlite3_bind_int64(statement, position, value.toLongLong());
    case QMetaType::QDateTime:
        // Converted texts are temporaries, so the engine copies them.
        return bindText(statement, position, value.toDateTime().toString(Qt::ISODateWithMs),
                        SQLITE_TRANSIENT);
    case QMetaType::QTime:
        return bindText(statement, position, value.toTime().toString(u"hh:mm:ss.zzz"),
                        SQLITE_TRANSIENT);
    case QMetaType::QString:
        // Plain strings are referred to in place, not copied.
        return bindText(statement, position, *static_cast<const QString*>(value.constData()),
                        SQLITE_STATIC);
    default:
        return bindText(statement, position, value.toString(), SQLITE_TRANSIENT);
    }
}

} // namespace

int StatementValues::bind(sqlite3_stmt* statement, const QVariantList& params) {
    // A count mismatch fails before anything is bound.
    if (sqlite3_bind_parameter_count(statement) != params.size())
        return SQLITE_RANGE;
    for (int i = 0; i < params.size(); ++i)
        if (const int rc = bindOne(statement, i + 1, params[i]); rc != SQLITE_OK)
            return rc;
    return SQLITE_OK;
}

QVariant StatementValues::column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_NULL:
        // NULL reads as a null QVariant of type QString, the driver's form of an empty column.
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, index)),
                          sqlite3_column_bytes(statement, index));
    default:
        // The text is read before its byte count so the count is that of the UTF-8 form.
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(statement, index)),
            sqlite3_column_bytes(statement, index));
    }
}

QVariantList StatementValues::row(sqlite3_stmt* statement) {
    const int count = sqlite3_column_count(statement);
    QVariantList values;
    values.reserve(count);
    for (int i = 0; i < count; ++i)
        values << column(statement, i);
    return values;
}
