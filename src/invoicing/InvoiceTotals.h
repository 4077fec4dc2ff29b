#pragma once

#include "invoicing/OverallDiscount.h"
#include "invoicing/SheetLine.h"

#include <QString>
#include <span>

// The totals routine: spreads the over-all discount over the lines (`sepd`), recomputes
// their profit, and gives the gross, the discount, the net amount and the invoice profit.
class InvoiceTotals {
public:
    struct Figures {
        double gross = 0;
        double discount = 0;  // over-all discount, full precision
        double netAmount = 0; // shown gross - shown discount, two decimals: the amount billed
        double profit = 0;    // line profits - over-all discount, two decimals
        double profitSum = 0; // line profits

        QString grossText() const;
        QString discountText() const;
        QString netAmountText() const;
        QString profitText() const;
        // The invoice profit line turns red at 0 and below.
        bool profitIsLoss() const { return profit <= 0; }
    };

    // `lines` are the invoice's completed lines. With neither discount chosen the shares
    // stay as they are and nothing is taken off.
    static Figures compute(std::span<SheetLine> lines, const OverallDiscount& discount);

    // The amount box may not take more than the net amount shown.
    static bool amountTooHigh(const OverallDiscount& discount, double shownNetAmount);
};
