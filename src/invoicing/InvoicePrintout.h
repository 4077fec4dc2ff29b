#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Database;
class InvoiceSheet;
class Session;

// The raw text printout of the invoice on a sheet (text style 0, 136 condensed columns).
// The lines go to the print work table `PrintInv` of the workstation first, as the other
// printouts read them from there.
class InvoicePrintout {
public:
    // One line as it is printed: amounts are the "0.00" texts, empty where nothing applies.
    struct Row {
        QString code;
        QString name;
        QString batch;
        int quantity = 0;
        QString retail;
        QString price;
        QString gross;
        QString taxValue;
        QString discountValue;
        QString discountSign;
        QString discount;
        QString tax;
        QString net;
    };

    static constexpr int NameWidth = 30;

    explicit InvoicePrintout(Session& session);

    // Fills `PrintInv` and gives the bytes for the printer, the ending lines included.
    // A failing step is skipped: the printout goes on with what it has.
    QByteArray styleZero(const InvoiceSheet& sheet) const;

private:
    QList<Row> fillPrintTable(const Database& db, const InvoiceSheet& sheet) const;

    Session& session;
};
