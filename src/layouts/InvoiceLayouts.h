#pragma once

#include "printing/ReportLayout.h"

// The four invoice layouts as designed; the invoice report paths (`InvoiceReports`) fill their
// labels and bind their detail fields at run time. Each call gives a fresh layout that the caller
// may change.
//
// Names the windows address (all in the report heading "Section4", the page heading
// "Section2" or the report footer "Section5"):
// - `RptInv`: heading lines by position (Section4 controls 2 to 4); Section2 `LbAccNo`,
//   `LbInvNo`, `LbName`, `LbDate`, `LbAddress`; Section5 `LbTot` ("Net Amount :"), `LbDsc`
//   ("Discount:"), `LbPrevCaption`/`LbPrev` ("Prev. Balance"), `LbRecCaption`/`LbRec`
//   ("Received Cash"), `LbBalance` ("Total:").
// - `RptThermal`: no heading lines; Section2 as `RptInv` and "Time:" with "%T"; Section5
//   `LbGTotal`, `LbGDisc`, `LbTot`, `LbDsc` ("Extra Disc:"), the previous block
//   `LbPrevCaption`, `LbPrev`, `LbRecCaption`, `LbRec` at 600 and 784 twips, the closing line
//   `LineClose` at 984 and the balance `Label19` ("Total:") with `LbBalance` at 1008, the end
//   note `LbNote`.
// - `RptInvThrm2`: heading lines by position; Section2 `LbAccNo` ("C.No:"), `LbInvNo`,
//   `LbName`, `LbDate`, `LbAddress`, "%T"; Section5 `LbTot`, `LbDsc`, `LbBalance`, the note
//   `LbNoteCaption` and `LbNote`.
// - `rptFull` (also the stock card's report view): Section4 `Lbcomp`, `Lbadd`,
//   `LbTel`, the title `Label6`, captions `Label1` "AccNo:", `Label2` "InvNo:", values
//   `Label20` (account), `Label21` (number), `Label22` (date), `Label23` (name), `Label24`
//   (address), `Label29` (time); Section5 `Label25` "Total:" with `Label15`, `Label26`
//   "Discount:" with `Label27`, lines `Line6` and `Line7`, `Label13` "Net Total:" with
//   `Label14`.
class InvoiceLayouts {
public:
    static ReportLayout rptInv();
    static ReportLayout rptThermal();
    static ReportLayout rptInvThrm2();
    static ReportLayout rptFull();

    // Where `RptThermal`'s closing line and balance labels move without the previous block.
    static constexpr int ThermalClosingLineTop = 576;
    static constexpr int ThermalBalanceTop = 600;
    // Where `rptFull`'s title moves when the heading lines do not print.
    static constexpr int FullTitleTopWithoutHeadings = 806;
};
