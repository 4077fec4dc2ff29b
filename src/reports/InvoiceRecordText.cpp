/*
 * Writes the dot-matrix text of the daily invoicing record as printer bytes. Each printout builds
 * a TextPage line by line, mixing text at fixed 1-based columns with printer control codes, and
 * returns its bytes. Both printouts open with the shared sum-up heading. The customer's day then
 * lists its lines and its summary amounts; the open balances list one line per customer and end
 * with a total summed while the lines are written.
 */
#include "reports/InvoiceRecordText.h"

#include "base/Rounding.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"
#include "reports/CustomerDay.h"
#include "reports/OpenBalance.h"
#include "reports/PrintoutHeadings.h"

namespace {

using namespace PrinterControl;

// Width of the rules that frame the column heads and the totals.
constexpr int RecordWidth = 40;
constexpr int AmountEnd = 41; // amounts end just before it
constexpr int SummaryEnd = 35;

QString recordMoney(double value) {
    return Rounding::formatted(value, 2);
}

QString recordBlanks(int count) {
    return QString(count, ' ');
}

// The shop's heading lines when they print, then the title; each "line break" of the layout
// is an empty line of its own.
void recordSumUpHeading(TextPage& page, const PrintoutHeadings& headings) {
    // With headings off, only the title and the line after it print.
    if (headings.print) {
        page.line().control(CondensedOn).append(".");
        page.line().append(recordBlanks(10)).control(DoubleWidth).append(headings.company);
        page.blank();
        page.line().append(recordBlanks(7)).control(CondensedOn).append(headings.address);
        page.line().append(recordBlanks(12)).control(CondensedOn).append(headings.telephone);
        page.blank();
    }
    page.line()
        .append(recordBlanks(16))
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("SUM UP INVOICE");
    // A line holding only the condensed control, so that what follows prints condensed.
    page.line().control(CondensedOn);
}

// A double-width summary line: a caption and its amount before column 35.
TextPage::Line& recordSummaryLine(TextPage& page, const QString& caption, double amount) {
    return page.line()
        .control(CondensedOn)
        .control(DoubleWidth)
        .append(caption)
        .before(SummaryEnd, recordMoney(amount));
}

} // namespace

QByteArray InvoiceRecordText::customerDay(const CustomerDay& day, const PrintoutHeadings& headings,
                                          const QTime& now) {
    TextPage page;
    recordSumUpHeading(page, headings);
    // The name is trimmed; the address and city print as stored.
    page.line().append("Customer : ( " + QString::number(day.account) + " ) " + day.name.trimmed());
    page.line()
        .append("Address  : " + day.address)
        .at(46, "Date       :" + day.date.toString("dd-MM-yyyy"));
    // The city line closes the condensed header block before the table begins.
    page.line()
        .append("City     : " + day.city)
        .at(46, "Time       :" + now.toString("HH:mm:ss"))
        .control(CondensedOff);

    page.rule(RecordWidth);
    page.line().at(1, "ITEM NAME").at(16, "QTY").at(21, "TRADE").at(29, "DISC").at(36, "NET");
    page.rule(RecordWidth);
    // Item names are cut to ItemNameWidth; each number is right-aligned to end just before its
    // column, e.g. the net before 41.
    for (const CustomerDay::Line& line : day.lines)
        page.line()
            .at(1, line.item, ItemNameWidth)
            .before(18, QString::number(line.quantity))
            .before(26, recordMoney(line.tradePrice))
            .before(33, recordMoney(line.discount))
            .before(AmountEnd, recordMoney(line.net));

    // Computed once, the bill prints both as the lines' total and as Today Bill.
    const double bill = day.todaysBill();
    page.rule(RecordWidth);
    page.line()
        .append("Totals : " + QString::number(day.lines.size()))
        .before(AmountEnd, recordMoney(bill));
    page.line().append("Stax: ").before(AmountEnd, recordMoney(day.taxTotal()));
    recordSummaryLine(page, "Today Bill  :", bill);
    // The special discount line appears only when the discount is above zero.
    if (day.specialDiscount > 0)
        recordSummaryLine(page, "Special Disc:", day.specialDiscount);
    // recordSummaryLine returns its Line, so this condensed control lands on the same line, after
    // the amount.
    recordSummaryLine(page, "Previuos Bal:", day.wholePreviousBalance()).control(CondensedOn);

    page.rule(66);
    // As on the previous-balance line, the condensed control follows the amount on the same line.
    recordSummaryLine(page, "Net Amount:", day.netAmount()).control(CondensedOn);
    page.blank();
    // Blank lines feed the paper past the text before the closing control sequence.
    page.blank(3);
    // The literal is split so that "A" is not read as part of the hex escape; the three-byte
    // sequence goes out as a line of its own.
    page.line().control(QByteArray("\x1b"
                                   "A\x0a",
                                   3));
    return page.bytes();
}

QByteArray InvoiceRecordText::openBalances(const QList<OpenBalance>& customers,
                                           const PrintoutHeadings& headings) {
    TextPage page;
    recordSumUpHeading(page, headings);
    page.rule(RecordWidth);
    page.line().at(1, "ACC No").at(8, "Name").at(25, "Address").at(36, "Balance");
    page.rule(RecordWidth);
    // The total is summed from the balances as they are printed, so it always matches the column.
    double total = 0;
    for (const OpenBalance& customer : customers) {
        page.line()
            .at(1, QString::number(customer.account))
            .at(8, customer.name, NameWidth)
            .at(25, customer.address, AddressWidth)
            .before(AmountEnd, recordMoney(customer.balance));
        total += customer.balance;
    }
    page.rule(RecordWidth);
    // The count of customers, then the sum of their balances.
    page.line()
        .append("Totals : " + QString::number(customers.size()))
        .before(AmountEnd, recordMoney(total));
    page.blank(3);
    return page.bytes();
}
