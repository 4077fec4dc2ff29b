#pragma once

// One invoice line as the daily sale summary counts it. A return invoice (a negative number)
// holds its lines with `quantity` 0 and the quantity taken back in `returned`.
struct SaleLine {
    long long invoice = 0;
    double quantity = 0;
    double returned = 0;
    double bonus = 0;
    double bonusReturned = 0;
    double tradePrice = 0;
    double discountPercent = 0;
    double tax = 0;  // per unit
    double cost = 0; // per unit
    double net = 0;
    double profit = 0;

    double discountedPrice() const { return tradePrice * (1 - discountPercent / 100); }
    double unitValue() const { return discountedPrice() + tax; }
    double unitProfit() const { return discountedPrice() - cost; }
};
