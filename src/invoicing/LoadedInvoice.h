#pragma once

#include <QDate>
#include <QList>
#include <QString>

// A saved invoice loaded into the sheet to be amended. The sheet keeps its saved lines so
// that a line with goods returned is not overwritten; the amended save gives back every
// saved line, those deleted from the sheet included, inside its own transaction.
struct LoadedInvoice {
    struct SavedLine {
        QString code;
        int quantity = 0; // sold less returned
        int returned = 0;
        int nbr = 0; // the stored row's `Nbr`
        // What the returned units still count in the row's `totsal` and `totprof`: a return
        // lowers the line's `Net` and `Profit` but leaves those, and the return row takes
        // them off the sale. The amended row keeps them.
        double returnedSale = 0;
        double returnedProfit = 0;
    };

    bool active = false;
    long long number = 0;
    QDate date;
    long long account = 0;
    double gross = 0;
    double profit = 0; // less the over-all discount as recomputed on loading
    double cashAmount = 0;
    double creditPart = 0;
    // What came back from the sale before it was loaded, settled by its returns: the lines
    // show what is left, and the bill, its payment and its discount still count the rest.
    double returnedAmount = 0;
    double returnedShare = 0;
    QList<SavedLine> savedLines;
    // Saved lines deleted from the sheet: their stock comes back only when the amendment is
    // saved, so abandoning it leaves the stock as it was.
    QList<SavedLine> removedLines;

    bool isSavedLine(int index) const { return active && index >= 0 && index < savedLines.size(); }
};
