#pragma once

// A return invoice (numbered below 0) counts against the sale: its lines' amounts negative,
// and what it took back (`Ret`; its `Qty` stays 0) as a negative quantity.
namespace ReturnInvoiceSign {
inline constexpr const char* Sign = "(case when invpar.invno<0 then -1 else 1 end)";
inline constexpr const char* Quantity =
    "(case when invpar.invno<0 then -invoice.Ret else invoice.Qty end)";
} // namespace ReturnInvoiceSign
