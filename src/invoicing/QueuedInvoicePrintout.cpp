/*
 * Builds the printout from the stored rows alone: the invoice's header row, the shop's heading
 * texts from settings, its lines in stored order, then the totals, laid out on a TextPage and
 * returned as its bytes. The line totals are summed while the lines print, so the totals block
 * counts exactly the rows shown.
 */
#include "invoicing/QueuedInvoicePrintout.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "invoicing/InvoiceAmountText.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoicePrintParts.h"
#include "printing/TextPage.h"

#include <QSqlQuery>

namespace {
// Width is the page's columns, Right where the date, time and invoice number start, and
// QuantityBefore the column the quantity text ends before.
constexpr int Width = 66;
constexpr int Right = 46;
constexpr int QuantityBefore = 26;

// Prints a stored value as a plain double, so 5 prints as "5" and 2.5 as "2.5".
QString number(const QVariant& value) {
    return QString::number(value.toDouble());
}
} // namespace

std::optional<QByteArray> QueuedInvoicePrintout::bytes(long long invoiceNumber) const {
    using Parts = InvoicePrintParts;
    using Amount = InvoiceAmountText;
    const Database db(session);
    QSqlQuery header =
        db.run("select AccNo, Name, Address, dat, DSC from invpar where invno=?", {invoiceNumber});
    if (!header.next())
        return std::nullopt;
    const QString account = header.value(0).toString();
    const QString name = header.value(1).toString();
    const QString address = header.value(2).toString();
    const QDate date = IsoDateText::parse(header.value(3).toString()).date;
    const double special = header.value(4).toDouble();
    // Releases the header query before the settings and line queries run on the same database.
    header.finish();

    InvoicePrintData heading;
    const SettingsStore settings(db);
    heading.headings = OptionSwitches(session).isOn(OptionSwitches::InvoiceHeadings);
    heading.company = settings.text(SettingsRow::CompanyName);
    heading.shopAddress = settings.text(SettingsRow::ShopAddress);
    heading.telephone = settings.text(SettingsRow::ShopTelephone);

    TextPage page;
    Parts::headingLines(page, heading);
    page.line()
        .at(1, " Account No :  " + account)
        .at(Right, "Date : " + date.toString("dd-MM-yyyy"));
    // The time printed is the moment of printing, not the invoice's.
    page.line()
        .at(1, " Name       :  " + name)
        .at(Right, "Time : " + session.clock().now().time().toString("HH:mm:ss"));
    page.line()
        .at(1, " Address    :  " + address)
        .at(Right, "Invoice Number :" + QString::number(invoiceNumber));
    Parts::halfPageColumns(page, Width);

    QSqlQuery lines = db.run("select ItemName, Qty, TradePrice, stax, Disc, Net from invoice "
                             "where invno=? order by nbr",
                             {invoiceNumber});
    int count = 0;
    double discountTotal = 0;
    double netTotal = 0;
    while (lines.next()) {
        const double quantity = lines.value(1).toDouble();
        const double price = lines.value(2).toDouble();
        const double discount = lines.value(4).toDouble();
        // The name gives way to the quantity where its 30 characters would run into it.
        const QString shown = number(lines.value(1));
        // Example: a quantity of "12" leaves 26 - 2 - 2 = 22 characters for the name, two spaces
        // short of the quantity.
        const int room = qMin(NameWidth, QuantityBefore - static_cast<int>(shown.size()) - 2);
        page.line()
            .at(1, lines.value(0).toString(), room)
            .before(QuantityBefore, shown)
            .before(39, Amount::money(price))
            .before(48, number(lines.value(3)))
            .before(54, number(lines.value(4)))
            .before(66, number(lines.value(5)));
        ++count;
        // The discount is a percent of quantity times price: 10 at 50 with 5 gives 25.
        discountTotal += quantity * price * discount / 100;
        netTotal += lines.value(5).toDouble();
    }
    page.rule(Width);
    page.line()
        .at(1, "Totals :" + QString::number(count))
        .before(54, Amount::money(discountTotal))
        .at(62, Amount::money(netTotal));
    if (special > 0)
        page.line().at(1, "Spl. Discount :").before(67, Amount::money(special));
    page.rule(Width);
    // The total is the net less the special discount, printed with no decimals and ".00" after it.
    page.line()
        .at(1, "Invoice Total : ")
        .before(67, Rounding::formatted(netTotal - special, 0) + ".00");
    page.blank(session.kept().endingHeight);
    return page.bytes();
}
