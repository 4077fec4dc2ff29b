/*
 * Adds one line's returns (by unit value, or a return line's own net and profit when nothing was
 * sold) and, for invoices numbered above 0, its sold value and profit.
 */
#include "reports/SaleFigures.h"

#include "reports/SaleLine.h"

void SaleFigures::add(const SaleLine& line) {
    if (line.quantity >= line.returned) {
        returnSale += line.returned * line.unitValue();
        returnProfit += line.returned * line.unitProfit() - line.bonusReturned * line.cost;
    } else if (line.quantity == 0) {
        returnSale += line.net;
        returnProfit += line.profit;
    }
    if (line.invoice > 0) {
        sale += line.quantity * line.unitValue();
        grossProfit += line.quantity * line.unitProfit() - line.bonus * line.cost;
    }
}
