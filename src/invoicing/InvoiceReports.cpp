/*
 * Implements InvoiceReportPrinter on the report engine. layoutFor loads a layout design, fills its
 * header and footer captions from invpar and invoice, then binds the detail lines; print renders
 * the result and hands it to ReportOutput. All reads go through the session's report connection. A
 * failing header, totals or detail query leaves those captions or lines empty instead of stopping
 * the report. The report view and thermal layouts sum the lines per invoice, while the full page
 * reads the stored DSC and BillTot. The full page is shown rather than printed, and is refused
 * with a message when not saved.
 */
#include "invoicing/InvoiceReports.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "layouts/InvoiceLayouts.h"
#include "printing/ReportBinding.h"
#include "printing/ReportOutput.h"
#include "printing/ReportRenderer.h"

namespace {

using Id = ReportSectionId;

// The header date keeps the spaces around its dashes as written.
const QString HeaderDateFormat = QStringLiteral("dd- MMM - yyyy");

QString money(double value) {
    return FormatPattern::apply(value, "0.00");
}

QString whole(double value) {
    return FormatPattern::apply(value, "0");
}

QString wholeMoney(double value) {
    // The decimals are always ".00", whatever fraction the value had.
    return whole(value) + ".00";
}

QString totalsSql(bool thermal) {
    return thermal ? QStringLiteral(
                         "select invpar.dsc,sum(invoice.net) as Tot,Sum(TradePrice*Qty) as "
                         "GTotal,sum(TradePrice*Qty *(Disc/100)) as GDisc from Invpar,Invoice "
                         "where invpar.invno=invoice.invno and invpar.invno=? group by "
                         "invpar.invno,invpar.dsc")
                   : QStringLiteral("select invpar.dsc,sum(invoice.net) as Tot from "
                                    "Invpar,Invoice where invpar.invno=invoice.invno and "
                                    "invpar.invno=? group by invpar.invno,invpar.dsc");
}

// FullPage falls through to the query after the switch, which upper-cases names and orders by nbr;
// the other queries carry no order by.
QString detailSql(InvoiceReportLayout layout) {
    switch (layout) {
    case InvoiceReportLayout::ReportView:
        return QStringLiteral(
            "select Qty, ItemName,TradePrice,Net,Stax,Disc from invoice where invno=?");
    case InvoiceReportLayout::ThermalOne:
        return QStringLiteral(
            "select Qty, ItemName,TradePrice,Net,Disc ,nbr from invoice where invno=?");
    case InvoiceReportLayout::ThermalTwo:
        return QStringLiteral("select NBR,ItemName,Qty,TradePrice,Net from invoice where invno=?");
    case InvoiceReportLayout::FullPage:
        break;
    }
    return QStringLiteral("select Itemcode, ucase(ItemName),Qty,TradePrice,Stax,Disc/100,Net "
                          "from invoice where invno=? order by nbr");
}

// FullPage falls through to rptFull after the switch, like detailSql.
ReportLayout designOf(InvoiceReportLayout layout) {
    switch (layout) {
    case InvoiceReportLayout::ReportView:
        return InvoiceLayouts::rptInv();
    case InvoiceReportLayout::ThermalOne:
        return InvoiceLayouts::rptThermal();
    case InvoiceReportLayout::ThermalTwo:
        return InvoiceLayouts::rptInvThrm2();
    case InvoiceReportLayout::FullPage:
        break;
    }
    return InvoiceLayouts::rptFull();
}

// The invoice's header row, or an empty record when it cannot be read.
ReportData headerOf(const Database& db, const QString& sql, long invoiceNumber) {
    try {
        // Any SqlError gives an empty ReportData, which fillHeader treats as nothing to fill.
        return ReportData::fromSql(db, sql, {static_cast<qlonglong>(invoiceNumber)});
    } catch (const SqlError&) {
        return {};
    }
}

QVariant column(const ReportData& row, const QString& name) {
    // Reads the first row only, looking the column up by name.
    return row.value(0, row.columnOf(name));
}

// The header labels' values from the header row: account, number, date, name, address.
struct HeaderLabels {
    QString account;
    QString number;
    QString date;
    QString name;
    QString address;
};

void fillHeader(ReportLayout& layout, Id section, const ReportData& row,
                const HeaderLabels& labels) {
    // An empty header leaves the design's own captions in place.
    if (row.rows.isEmpty())
        return;
    layout.setCaption(section, labels.account, column(row, "AccNo").toString());
    layout.setCaption(section, labels.number, column(row, "Invno").toString());
    layout.setCaption(section, labels.date,
                      FormatPattern::apply(column(row, "Dat"), HeaderDateFormat));
    layout.setCaption(section, labels.name, column(row, "Name").toString());
    layout.setCaption(section, labels.address, column(row, "Address").toString());
}

// The end note and its switch, both kept in `Valu2`.
struct EndNote {
    bool on = false;
    QString text;
};

EndNote endNoteOf(const Database& db) {
    const SettingsStore settings(db);
    EndNote note;
    // The note is on only when the stored value reads as exactly 1.
    note.on = SettingsStore::toNumber(settings.secondText(SettingsRow::EndNoteOn)) == 1;
    note.text = settings.secondText(SettingsRow::EndNote);
    return note;
}

} // namespace

InvoiceReports::InvoiceReports(Session& session, ReportOutput& output)
    : session(session), output(output) {}

InvoiceReports::Totals InvoiceReports::totalsOf(const Database& db, long invoiceNumber,
                                                bool thermal) {
    Totals totals;
    try {
        const ReportData rows =
            ReportData::fromSql(db, totalsSql(thermal), {static_cast<qlonglong>(invoiceNumber)});
        // No row leaves all totals at zero; this happens when the invoice has no lines, because
        // the join needs both tables.
        if (rows.rows.size() != 1)
            return totals;
        totals.tot = column(rows, "Tot").toDouble();
        totals.dsc = column(rows, "dsc").toDouble();
        if (thermal) {
            totals.gTotal = column(rows, "GTotal").toDouble();
            totals.gDisc = column(rows, "GDisc").toDouble();
        }
    } catch (const SqlError&) {
    }
    return totals;
}

bool InvoiceReports::print(InvoiceReportLayout layout, const InvoiceReportRequest& request) {
    // Refusing returns true, so the dispatcher does not also report a printer failure.
    if (layout == InvoiceReportLayout::FullPage && !request.saved) {
        session.prompter().inform(notSavedText(), notSavedTitle(), Prompter::Icon::None);
        return true;
    }
    const ReportDocument document =
        ReportRenderer::render(layoutFor(layout, request), session.clock());
    // Every other layout is printed, and the output's result decides whether a failure is
    // reported.
    if (layout != InvoiceReportLayout::FullPage)
        return output.print(document);
    // The full page is only shown, so it always counts as taken.
    output.show(document);
    return true;
}

ReportLayout InvoiceReports::layoutFor(InvoiceReportLayout which,
                                       const InvoiceReportRequest& request) const {
    const Database db(session.reportConnectionName());
    ReportLayout layout = designOf(which);
    const long invno = request.invoiceNumber;
    // The page-header label names shared by the report view and both thermal layouts.
    const HeaderLabels pageLabels{"LbAccNo", "LbInvNo", "LbDate", "LbName", "LbAddress"};
    const QString headerSql =
        QStringLiteral("select Invno,AccNo,Name,Dat,Address from invpar where invno=?");

    switch (which) {
    case InvoiceReportLayout::ReportView: {
        const Totals totals = totalsOf(db, invno, false);
        fillHeader(layout, Id::PageHeader, headerOf(db, headerSql, invno), pageLabels);
        layout.setCaption(Id::ReportFooter, "LbTot", money(totals.tot));
        layout.setCaption(Id::ReportFooter, "LbDsc", money(totals.dsc));
        if (request.previousBlock) {
            layout.setCaption(Id::ReportFooter, "LbPrevCaption", "Prev Balance:");
            layout.setCaption(Id::ReportFooter, "LbRecCaption", "Received Cash:");
            layout.setCaption(Id::ReportFooter, "LbPrev", money(request.previousBalance));
            layout.setCaption(Id::ReportFooter, "LbRec", money(request.received));
            // Balance is tot − dsc + previous − received. Tot 500, dsc 20, previous 100 and
            // received 300 give 280.00.
            layout.setCaption(
                Id::ReportFooter, "LbBalance",
                money(totals.tot - totals.dsc + request.previousBalance - request.received));
        } else {
            // The report view blanks these captions but leaves them visible.
            for (const char* name : {"LbPrevCaption", "LbRecCaption", "LbPrev", "LbRec"})
                layout.setCaption(Id::ReportFooter, name, QString());
            // Without the block, the balance prints whole with ".00", unlike the money() figure
            // above.
            layout.setCaption(Id::ReportFooter, "LbBalance", wholeMoney(totals.tot - totals.dsc));
        }
        ReportBinding::setReportHeadingsByPosition(layout, db);
        break;
    }
    case InvoiceReportLayout::ThermalOne: {
        const Totals totals = totalsOf(db, invno, true);
        fillHeader(layout, Id::PageHeader, headerOf(db, headerSql, invno), pageLabels);
        layout.setCaption(Id::ReportFooter, "LbGTotal", wholeMoney(totals.gTotal));
        // The gross discount prints whole, with no ".00" appended.
        layout.setCaption(Id::ReportFooter, "LbGDisc", whole(totals.gDisc));
        layout.setCaption(Id::ReportFooter, "LbTot", wholeMoney(totals.tot));
        layout.setCaption(Id::ReportFooter, "LbDsc", wholeMoney(totals.dsc));
        if (request.previousBlock) {
            layout.setCaption(Id::ReportFooter, "LbPrev", money(request.previousBalance));
            layout.setCaption(Id::ReportFooter, "LbRec", money(request.received));
            layout.setCaption(
                Id::ReportFooter, "LbBalance",
                money(totals.tot - totals.dsc + request.previousBalance - request.received));
        } else {
            // The thermal layout hides the block instead of blanking it. It then moves the closing
            // line and balance to the layout's fixed tops so the gap is taken up.
            for (const char* name : {"LbPrevCaption", "LbPrev", "LbRecCaption", "LbRec"})
                layout.setVisible(Id::ReportFooter, name, false);
            layout.setCaption(Id::ReportFooter, "LbBalance", money(totals.tot - totals.dsc));
            layout.moveTop(Id::ReportFooter, "LineClose", InvoiceLayouts::ThermalClosingLineTop);
            layout.moveTop(Id::ReportFooter, "Label19", InvoiceLayouts::ThermalBalanceTop);
            layout.moveTop(Id::ReportFooter, "LbBalance", InvoiceLayouts::ThermalBalanceTop);
        }
        const EndNote note = endNoteOf(db);
        // With the switch off, the design's own note caption stays.
        if (note.on)
            layout.setCaption(Id::ReportFooter, "LbNote", note.text);
        break;
    }
    case InvoiceReportLayout::ThermalTwo: {
        const Totals totals = totalsOf(db, invno, true);
        fillHeader(layout, Id::PageHeader, headerOf(db, headerSql, invno), pageLabels);
        layout.setCaption(Id::ReportFooter, "LbTot", wholeMoney(totals.tot));
        layout.setCaption(Id::ReportFooter, "LbDsc", wholeMoney(totals.dsc));
        // ThermalTwo always folds in the previous balance and received amount, whatever
        // previousBlock says.
        layout.setCaption(
            Id::ReportFooter, "LbBalance",
            money(totals.tot - totals.dsc + request.previousBalance - request.received));
        const EndNote note = endNoteOf(db);
        // A note of only spaces hides both the note and its caption.
        const bool shown = note.on && !note.text.trimmed().isEmpty();
        layout.setVisible(Id::ReportFooter, "LbNoteCaption", shown);
        layout.setVisible(Id::ReportFooter, "LbNote", shown);
        if (shown)
            layout.setCaption(Id::ReportFooter, "LbNote", note.text.trimmed());
        ReportBinding::setReportHeadingsByPosition(layout, db);
        break;
    }
    case InvoiceReportLayout::FullPage: {
        const ReportData header =
            headerOf(db, QStringLiteral("select * from invpar where invno=?"), invno);
        fillHeader(layout, Id::ReportHeader, header,
                   {"Label20", "Label21", "Label22", "Label23", "Label24"});
        // The time shown is the time of rendering.
        layout.setCaption(Id::ReportHeader, "Label29",
                          ReportRenderer::time(session.clock().now().time()));
        const double dsc = column(header, "DSC").toDouble();
        const double billTot = column(header, "BillTot").toDouble();
        // The gross shown is DSC plus BillTot: 20 and 480 give 500.00.
        layout.setCaption(Id::ReportFooter, "Label15", money(dsc + billTot));
        layout.setCaption(Id::ReportFooter, "Label27", money(dsc));
        layout.setCaption(Id::ReportFooter, "Label14", money(billTot));
        // Full page sets headings by name where the other layouts set them by position. Without
        // headings, the title moves up to the layout's top for that case.
        if (request.headings)
            ReportBinding::setReportHeadingsByName(layout, db);
        else
            layout.moveTop(Id::ReportHeader, "Label6", InvoiceLayouts::FullTitleTopWithoutHeadings);
        break;
    }
    }

    try {
        // Lines are bound last, after all captions, using the same invoice number as the header.
        ReportBinding::bindFromSql(layout, db, detailSql(which), {static_cast<qlonglong>(invno)});
    } catch (const SqlError&) {
        // The report goes out without its lines.
    }
    return layout;
}
