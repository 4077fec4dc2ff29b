#include "invoicing/InvoicePrintout.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

#include <QSqlQuery>

namespace {

constexpr int Width = 135;
constexpr int TotalsIndent = 35;

QString money(double value) {
    return Rounding::formatted(value, 2);
}

// Empty where the amount is 0, so that a line without discount or tax prints no cell.
QString moneyOrEmpty(double value) {
    return value == 0 ? QString() : money(value);
}

// Empty cells are stored as empty texts, not as missing values.
QVariant cell(const QString& text) {
    return text.isNull() ? QString("") : text;
}

QString whole(double value) {
    return Rounding::formatted(Rounding::rounded(value), 0) + ".00";
}

// Text placed right after what the line holds, control codes included.
TextPage::Line& append(TextPage::Line& line, const QString& text) {
    return line.at(static_cast<int>(line.text().size()) + 1, text);
}

} // namespace

InvoicePrintout::InvoicePrintout(Session& session) : session(session) {}

QList<InvoicePrintout::Row> InvoicePrintout::fillPrintTable(const Database& db,
                                                            const InvoiceSheet& sheet) const {
    QList<Row> rows;
    for (const SheetLine& line : sheet.lines()) {
        Row row;
        row.code = line.code;
        row.name = line.name.trimmed().left(NameWidth);
        row.quantity = line.quantity;
        row.retail = money(line.retail);
        row.price = money(line.price);
        row.gross = money(line.quantity * line.price);
        row.taxValue = moneyOrEmpty(line.quantity * line.tax);
        row.discountValue = moneyOrEmpty(line.quantity * line.price * line.discount / 100);
        row.discountSign = line.discount != 0 ? "%" : "";
        row.discount = moneyOrEmpty(line.discount);
        row.tax = moneyOrEmpty(line.tax);
        row.net = money(line.net);
        try {
            QSqlQuery batch =
                db.run("select batch from stock where itemcode=? limit 2", {line.code});
            QStringList found;
            while (batch.next())
                found << batch.value(0).toString();
            if (found.size() == 1)
                row.batch = found.first();
        } catch (const SqlError&) {
        }
        rows.append(row);
    }
    try {
        WriteTransaction transaction(db);
        const QString tag = session.workstationTag();
        db.run("delete from PrintInv where compN=?", {tag});
        for (int index = 0; index < rows.size(); ++index) {
            const Row& row = rows.at(index);
            db.run("insert into PrintInv (compN, sno, Itemcode, itemname, Batch, Stock, Retail, "
                   "TP, Gross, staxvalue, DiscValue, discsig, Disc, stax, Net) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {tag, index, row.code, row.name, cell(row.batch), row.quantity, row.retail,
                    row.price, row.gross, cell(row.taxValue), cell(row.discountValue),
                    cell(row.discountSign), cell(row.discount), cell(row.tax), row.net});
        }
        transaction.commit();
    } catch (const SqlError&) {
    }
    return rows;
}

QByteArray InvoicePrintout::styleZero(const InvoiceSheet& sheet) const {
    const Database db(session);
    const QList<Row> rows = fillPrintTable(db, sheet);
    const SettingsStore settings(db);
    QString address;
    QString city;
    try {
        QSqlQuery customer =
            db.run("select Address, City from customer where AccNo=?", {sheet.accountNumber()});
        if (customer.next()) {
            address = customer.value(0).toString();
            city = customer.value(1).toString();
        }
    } catch (const SqlError&) {
    }

    using namespace PrinterControl;
    TextPage page;
    TextPage::Line& title = page.line().control(CondensedOff).at(1, QString(40, ' '));
    append(title.control(CondensedOn).control(DoubleWidth), "INVOICE").control(CondensedOn);
    if (settings.flag(7)) {
        page.line().control(DoubleWidth).at(1, settings.text(1));
        page.line().at(1, settings.text(15));
        page.line().at(1, settings.text(16));
        page.blank();
    }
    page.line()
        .control(CondensedOn)
        .control(DoubleWidth)
        .at(1, "Customer :" + sheet.text(SheetBox::CustomerName).trimmed())
        .control(CondensedOff);
    page.line()
        .at(1, "Address  : " + address)
        .at(57, "Date       :" + sheet.invoiceDate().toString("dd-MM-yyyy"));
    page.line()
        .at(1, "City     : " + city)
        .at(57, "Time       :" + session.clock().now().time().toString("HH:mm:ss"));
    page.line().at(1, "Invoice No :" + QString::number(sheet.invoiceNumber()));

    page.rule(Width);
    page.line()
        .at(1, "S#")
        .at(8, "CODE")
        .at(18, " QTY")
        .at(31, "PRODUCT NAME")
        .at(65, "Batch ")
        .at(77, "TRADE")
        .at(89, "GROSS")
        .at(99, "DISC")
        .at(111, "S.TAX")
        .at(125, "NET AMOUNT");
    page.rule(Width);

    double grossSum = 0;
    double discountSum = 0;
    double taxSum = 0;
    for (int index = 0; index < rows.size(); ++index) {
        const Row& row = rows.at(index);
        const SheetLine& line = sheet.line(index);
        grossSum += row.gross.toDouble();
        discountSum += line.quantity * row.price.toDouble() * line.discount / 100;
        taxSum += line.quantity * line.tax;
        TextPage::Line& printed = page.line()
                                      .at(1, QString::number(index))
                                      .at(8, row.code)
                                      .rightAt(18, QString::number(row.quantity))
                                      .at(31, row.name.toUpper(), NameWidth)
                                      .at(65, row.batch)
                                      .rightAt(81, row.price)
                                      .rightAt(92, row.gross);
        if (!row.discount.isEmpty())
            printed.rightAt(101, row.discount).at(102, "%");
        if (!row.tax.isEmpty())
            printed.rightAt(114, row.tax);
        printed.rightAt(133, row.net);
    }

    const double gross = sheet.figures().gross;
    page.rule(Width);
    page.line()
        .at(1, "Invoice Total : " + QString::number(rows.size()) + QString(84, ' ') +
                   money(Rounding::rounded(grossSum)))
        .rightAt(101, money(Rounding::rounded(discountSum, 2)))
        .at(111, money(Rounding::rounded(taxSum, 2)))
        .rightAt(133, money(gross));
    page.rule(Width);
    const QString indent(TotalsIndent, ' ');
    append(page.line().at(1, indent).control(CondensedOn),
           "Invoice Total : " + whole(gross).rightJustified(13));
    if (settings.flag(49)) {
        const double previous = sheet.printPreviousBalance();
        const double received = sheet.printReceived();
        page.line().at(1, indent + "Prev Balance  : " + money(previous).rightJustified(13));
        page.line().at(1, indent + "Received Cash : " + money(received).rightJustified(13));
        page.line().at(1, indent + QString(37, '='));
        page.line().at(1, indent + "Net Balance   : " + whole(gross + previous - received));
    }
    page.blank(session.kept().endingHeight);
    return page.bytes();
}
