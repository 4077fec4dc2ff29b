/*
 * Builds the statements window's report layouts on the statement frame. statementsDated gives the
 * shared two-line heading with the date and group captions. statementsTotalCaption adds a
 * left-aligned total caption that ends 100 short of the first totalled column. Each public layout
 * method combines these with its own name and title, and uses its columns only to place that
 * caption. The column lists come from separate methods.
 */
#include "layouts/StatementsLayouts.h"

#include "layouts/StatementFrame.h"
#include "printing/ReportDetail.h"

namespace {

using Align = ReportControl::Align;
using Id = ReportSectionId;

ReportLayout statementsDated(const QString& name, const QString& title) {
    ReportLayout layout = StatementFrame::make(name, title, 2);
    // Left empty for the report to fill with its dates.
    StatementFrame::caption(layout, 0, StatementsLayouts::DateLabel, QString());
    StatementFrame::caption(layout, 1, StatementsLayouts::GroupLabel, "Group :");
    return layout;
}

// The caption on the totals' row, left of the first total.
void statementsTotalCaption(ReportLayout& layout, const QList<ReportColumn>& columns,
                            const QString& text) {
    const int width = StatementFrame::Width;
    layout.section(Id::ReportFooter)
        .label("LbTotal", text,
               QRect(0, 60, std::max(0, ReportDetail::firstTotalLeft(columns, width) - 100), 240),
               Align::Left, ReportFont::of(9, true));
}

} // namespace

ReportLayout StatementsLayouts::saleRep(const QList<ReportColumn>& columns) {
    ReportLayout layout = statementsDated("SaleRep", "PROFIT SALE REPORT");
    statementsTotalCaption(layout, columns, "TOTAL  :");
    return layout;
}

ReportLayout StatementsLayouts::totSale(const QList<ReportColumn>& columns) {
    ReportLayout layout = statementsDated("TotSale", "SALE REPORT");
    statementsTotalCaption(layout, columns, "TOTAL :");
    // Added after the total caption, so the footer helper places the note below both the totals
    // row and that caption.
    StatementFrame::footer(layout, NoteLabel,
                           "Please Not: Over all invoice discount is not deducted from this "
                           "report.");
    return layout;
}

ReportLayout StatementsLayouts::purchRep(const QList<ReportColumn>& columns) {
    ReportLayout layout = statementsDated("PurchRep", "PURCHASE REPORT");
    statementsTotalCaption(layout, columns, "TOTAL :");
    return layout;
}

ReportLayout StatementsLayouts::stockRet() {
    // One caption line for the period and no total caption, since this layout takes no columns.
    ReportLayout layout = StatementFrame::make("rptStockRet", "Stock Return Report", 1);
    StatementFrame::caption(layout, 0, PeriodLabel, QString());
    return layout;
}

ReportLayout StatementsLayouts::perRet(const QList<ReportColumn>& columns) {
    ReportLayout layout = statementsDated("rptPerRet", "PURCHASE RETURN");
    statementsTotalCaption(layout, columns, "TOTAL :");
    return layout;
}

QList<ReportColumn> StatementsLayouts::saleRepColumns() {
    // Widths add up to 10300, within the frame's 10466.
    return {
        ReportColumn::number("Inv No", "InvNo", 900),
        ReportColumn::date("Date", "Dat", 1300),
        ReportColumn::text("Name", "Name", 2800),
        ReportColumn::money("Gross Total", "Gross", 1400, true),
        ReportColumn::money("Discount", "Ds", 1200, true),
        ReportColumn::money("Net Total", "Nett", 1400, true),
        ReportColumn::money("Profit", "Prof", 1300, true),
    };
}

QList<ReportColumn> StatementsLayouts::totSaleColumns() {
    // Widths add up to 9700.
    return {
        ReportColumn::date("Date", "Dat", 1300),
        ReportColumn::number("InvNo:", "InvNo", 900),
        ReportColumn::text("Code", "ItemCode", 1000),
        ReportColumn::text("Item Name:", "ItemName", 3000),
        ReportColumn::number("Qty:", "Qty", 800),
        ReportColumn::money("Net:", "Nett", 1400, true),
        ReportColumn::money("Profit", "NetProf", 1300, true),
    };
}

QList<ReportColumn> StatementsLayouts::purchaseColumns() {
    return {
        ReportColumn::date("DATE", "Dat", 1200),
        ReportColumn::number("CARD", "Nbr", 700),
        ReportColumn::text("CODE", "Itemcode", 900),
        ReportColumn::text("ITEM NAME", "ItemName", 2600),
        ReportColumn::number("STOCK", "Stock", 800, true),
        ReportColumn::number("BON", "Bonus", 700, true),
        ReportColumn::money("COST", "Per", 1000),
        ReportColumn::money("S.TAX", "Stax", 900),
        ReportColumn::money("DISC", "Disc", 800),
        ReportColumn::money("TOTAL", "Total", 1300, true),
    };
}

QList<ReportColumn> StatementsLayouts::stockRetColumns() {
    // Widths add up to 10100; no column passes the trailing flag that the totalled columns
    // elsewhere pass.
    return {
        ReportColumn::date("Date", "Dat", 1300),
        ReportColumn::number("InvNo", "InvNo", 900),
        ReportColumn::number("Acc#", "AccNo", 800),
        ReportColumn::text("Customer Name", "Name", 2600),
        ReportColumn::text("Code", "ItemCode", 1000),
        ReportColumn::text("Item Name", "ItemName", 2600),
        ReportColumn::number("Ret. Qty", "Ret", 900),
    };
}
