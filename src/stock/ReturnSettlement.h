#pragma once

// How a party pays back the stock returned to it: cash into the drawer, or the amount taken
// off what the shop owes the party.
enum class ReturnSettlement {
    Cash,
    Credit,
};
