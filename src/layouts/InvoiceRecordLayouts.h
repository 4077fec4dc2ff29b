#pragma once

#include "printing/ReportLayout.h"

// The thermal printouts of the daily invoicing record, on an 80 mm roll. Each call gives a
// fresh layout; the window's logic fills the labels and binds the detail fields in order.
//
// - `rptF8Therm`, one customer's day ("SUM UP INVOICES"): Section4 holds the title `LbTitle`,
//   then the heading lines `LbComp`, `LbAdd`, `LbTel` (its second to fourth controls, for
//   the headings by position), "Name:" with `Label20` (account and name), the address
//   `Label1` and "Date:" with `Label3`; the detail's six fields take item name, quantity,
//   price, discount, net and tax in that order; Section5 holds "T O T A L :" (the sum of
//   `Net`), "S.TAX :" (the sum of `STX`), "PREVIOUS :" with `Label14` and "NET BALANCE:" with
//   `Label15`.
// - `rptF8Therm2`, the open balances ("CUSTOMER BALANCES"): Section4 as above without the
//   customer, with "%D"; the detail's fields take name, address and balance (`Net`); Section5
//   holds "T O T A L :" with the sum of `Net`.
class InvoiceRecordLayouts {
public:
    static ReportLayout rptF8Therm();
    static ReportLayout rptF8Therm2();
};
