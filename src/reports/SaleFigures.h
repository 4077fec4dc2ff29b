#pragma once

struct SaleLine;

// The daily sale summary's figures, summed line by line in double precision: what was sold
// on sale invoices and what came back, each with its profit.
struct SaleFigures {
    double sale = 0;
    double grossProfit = 0;
    double returnSale = 0;
    double returnProfit = 0;

    // A sale line counts what came back against it by its unit value; a return invoice's
    // line (nothing sold) counts its own net and profit. A line that returned more than it
    // sold, having sold some, counts no return.
    void add(const SaleLine& line);

    double netSale() const { return sale - returnSale; }
    double netProfit() const { return grossProfit - returnProfit; }
};
