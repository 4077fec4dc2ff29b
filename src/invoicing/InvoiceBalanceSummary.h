#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class Database;

// "Print Balance" of the invoice view: what each customer was billed on a day's invoices
// of a number range, as a dot-matrix printout of 58 condensed columns.
class InvoiceBalanceSummary {
public:
    struct Row {
        long long account = 0;
        QString name;
        double total = 0;
    };

    // The day's invoices `from` to `to`, one row per account and name, by account.
    // Throws SqlError when they cannot be read.
    static QList<Row> read(const Database& db, const QDate& day, long long from, long long to);
    static QByteArray text(const QList<Row>& rows, const QDate& day);

    static QString noRecordText() { return "Record does not exist"; }
    static QString noRecordTitle() { return "No Record Exists"; }
};
