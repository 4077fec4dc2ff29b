/*
 * Spreads an over-all discount over the sheet lines by writing each line's share and recomputing
 * its profit, then sums line nets and profits into Figures. The net amount and the invoice profit
 * are rounded to two decimals so they agree with the texts the sheet shows.
 */
#include "invoicing/InvoiceTotals.h"

#include "base/Rounding.h"

namespace {

void recomputeProfit(SheetLine& line) {
    line.profit = SheetLine::profitOf(line.net, line.quantity, line.tax, line.unitCost);
}

} // namespace

QString InvoiceTotals::Figures::grossText() const {
    return Rounding::formatted(gross, 2);
}

QString InvoiceTotals::Figures::discountText() const {
    return Rounding::formatted(discount, 2);
}

QString InvoiceTotals::Figures::netAmountText() const {
    return Rounding::formatted(netAmount, 2);
}

QString InvoiceTotals::Figures::profitText() const {
    return Rounding::formatted(profit, 2);
}

InvoiceTotals::Figures InvoiceTotals::compute(std::span<SheetLine> lines,
                                              const OverallDiscount& discount) {
    Figures figures;
    switch (discount.mode) {
    case OverallDiscount::Mode::Percent: {
        const double percent = discount.percent();
        for (SheetLine& line : lines) {
            // Each share is that percent of the line's net: 5 percent of a 200 line gives 10, and
            // the discount is the sum of the shares.
            line.share = line.net * percent / 100;
            figures.discount += line.share;
            recomputeProfit(line);
        }
        break;
    }
    case OverallDiscount::Mode::Rupees: {
        // An equal share per line, whatever the line amounts.
        const double amount = discount.amount();
        for (SheetLine& line : lines) {
            // 90 over three lines gives 30 each; with no lines the loop never runs, yet the
            // discount is still the full amount.
            line.share = amount / static_cast<double>(lines.size());
            recomputeProfit(line);
        }
        figures.discount = amount;
        break;
    }
    case OverallDiscount::Mode::None:
        break;
    }
    for (const SheetLine& line : lines) {
        figures.profitSum += line.profit;
        figures.gross += line.net;
    }
    // The amount billed is what the sheet shows: shown gross less shown discount.
    figures.netAmount = Rounding::formattedValue(Rounding::formattedValue(figures.gross, 2) -
                                                     Rounding::formattedValue(figures.discount, 2),
                                                 2);
    // Unlike the net amount, this takes off the full-precision discount before rounding.
    figures.profit = Rounding::formattedValue(figures.profitSum - figures.discount, 2);
    return figures;
}

bool InvoiceTotals::amountTooHigh(const OverallDiscount& discount, double shownNetAmount) {
    return discount.amount() > shownNetAmount;
}
