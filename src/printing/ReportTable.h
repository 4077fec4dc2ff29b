#pragma once

#include "printing/ReportData.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// A report's rows kept compact: each column a run of 8-byte cells with a kind byte, its texts
// held once each. A million rows of nine columns take tens of megabytes, where lists of
// QVariants take half a gigabyte. Copies share the cells; rows are only added while reading.
class ReportTable {
public:
    QStringList columns;

    ReportTable() = default;
    explicit ReportTable(QStringList names) : columns(std::move(names)) {}
    static ReportTable of(const ReportData& data);

    long long rowCount() const { return count; }
    QVariant value(long long row, int column) const;
    // As ReportData::columnOf: without regard to case, "table.column" also finds "column".
    int columnOf(const QString& name) const;

    void append(const QVariantList& row);
    void set(long long row, int column, const QVariant& value);
    // Reading has ended: the look-up of the texts is dropped.
    void finish();

private:
    enum Kind : quint8 { Invalid, NullText, Integer, LongInteger, Real, Text, Other };
    struct Column {
        std::vector<quint64> cells;
        std::vector<quint8> kinds;
        QStringList texts;
        QHash<QString, quint32> textIndex; // while reading only
        QVariantList others;
    };
    struct Store {
        std::vector<Column> columns;
    };

    Column& column(int at);
    static void put(Column& column, size_t at, const QVariant& value);

    std::shared_ptr<Store> store;
    long long count = 0;
};
