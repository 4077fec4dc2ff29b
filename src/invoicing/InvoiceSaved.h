#pragma once

#include <QString>
#include <optional>

// What a save or a "Save This" wrote, for the sheet to show; or why nothing was written.
struct InvoiceSaved {
    bool saved = false;
    // The failure in a shop keeper's words when nothing was written.
    QString failure;

    long long number = 0;
    // The day's profit and the workstation's local sale total after the save, when it
    // moved them.
    std::optional<double> dayProfit;
    std::optional<double> localSale;
    // After a payment posted with the customer's balance: the balance now, and whether the
    // account has a customer row to show it for.
    std::optional<double> newBalance;
    bool customerKnown = false;

    static InvoiceSaved failed(const QString& why) {
        InvoiceSaved result;
        result.failure = why;
        return result;
    }
};
