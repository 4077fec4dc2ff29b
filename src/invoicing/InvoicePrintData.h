#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class Session;
struct StoredInvoice;

// What the text styles of an invoice print: the lines as this workstation's rows of the
// print work table `PrintInv` hold them, the shop's heading, the customer, the stored
// invoice's figures and the printing switches, gathered once before a style writes.
struct InvoicePrintData {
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

    QList<Row> rows;

    bool headings = false; // "Invoice &Headings" at "&Print"
    QString company;
    QString shopAddress;
    QString telephone;

    long long invoiceNumber = 0;
    long long account = 0;
    QString customerName; // the name the invoice was saved with
    QString address;      // from the customer's row, empty without one
    QString city;
    QDate date;
    QTime time; // of printing

    double gross = 0;           // the lines' nets ("Gross Amount")
    double overallDiscount = 0; // "Total Discount"
    double previousBalance = 0;
    double received = 0; // what the cash book holds for the sale

    bool previousRef = false;      // "Previous Ref" at "Print"
    bool discountInPercent = true; // "Discount Print" at "In Percentage"
    bool warranty = false;         // "Warranty" at "Print"
    int endingHeight = 0;          // empty lines after the invoice
    int reverseFeed = 0;           // lines fed back before it

    // Running sums over the rows: Σ Gross, Σ quantity × TP × Disc / 100, Σ quantity × stax.
    double grossSum = 0;
    double discountSum = 0;
    double taxSum = 0;

    // Refills this workstation's `PrintInv` rows from the stored invoice, names cut to
    // `nameWidth` characters, and reads the rest. Throws SqlError when a batch cannot be
    // read (an invoice is printed whole or not at all); the work table is skipped when it
    // cannot be written.
    static InvoicePrintData gather(Session& session, const StoredInvoice& invoice, int nameWidth);
    // What the customer owes for this invoice: the gross less the over-all discount.
    double billed() const { return gross - overallDiscount; }
    // The "Net Balance" of the previous-reference block.
    double netBalance() const { return billed() + previousBalance - received; }
    // Whether the previous-reference block of the styles that ask for something received
    // or owed prints.
    bool balanceToShow() const { return previousRef && (previousBalance != 0 || received > 0); }
};
