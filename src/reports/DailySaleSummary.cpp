#include "reports/DailySaleSummary.h"

#include "base/FormatPattern.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "reports/SaleLine.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace {

// Every duration reads the invoices of a range of days: the day after the last bounds it, so
// a date stored with a time still falls on its day.
const QString SummaryDays = QStringLiteral("invpar.dat>=? and invpar.dat<?");

QVariantList summaryDayBounds(const ReportPeriod& period) {
    return {period.fromText(), period.endText()};
}

// One pass over the period's invoice lines, one row per invoice: what its sale grid row and
// its return grid row show (the return sums over the lines with goods back, and how many there
// are), and its share of the figures. The grids' sums keep their stored arithmetic; the
// figures' are those of SaleFigures::add, summed in the statement. The lines are summed by
// invoice in the order of their invoice index, so no sort of the lines is needed; the
// invoices of the days come from the date index.
QString summaryStatement() {
    const QString discounted = "(1 - ifnull(Disc,0) / 100) * (TradePrice)";
    const QString price = "(ifnull(TradePrice,0) * (1 - ifnull(Disc,0) / 100.0))";
    const QString q = "ifnull(Qty,0)";
    const QString r = "ifnull(Ret,0)";
    const QString cost = "ifnull(per,0)";
    const QString unitValue = "(" + price + " + ifnull(Stax,0))";
    const QString unitProfit = "(" + price + " - " + cost + ")";
    const QString sums = "select invoice.invno as SummedInvoice, "
                         "sum((" +
                         discounted +
                         " - per) * (Qty)-per*ifnull(bonus,0)) as GrossProfit, "
                         "sum(invoice.profit) as Profit, sum(invoice.net) as Net, "
                         "sum(case when invoice.Ret>0 then (" +
                         discounted +
                         " - per) * (RET)-per*ifnull(bonret,0) end) as ReturnProfit, "
                         "sum(case when invoice.Ret>0 then (" +
                         discounted +
                         " +ifnull(sTAX,0)) * (RET) end) as ReturnTotal, "
                         "count(case when invoice.Ret>0 then 1 end) as ReturnLines, "
                         "total(case when " +
                         q + ">=" + r + " then " + r + "*" + unitValue + " when " + q +
                         "=0 then ifnull(invoice.net,0) else 0 end) as ReturnSale, "
                         "total(case when " +
                         q + ">=" + r + " then " + r + "*" + unitProfit + "-ifnull(BonRet,0)*" +
                         cost + " when " + q +
                         "=0 then ifnull(invoice.profit,0) else 0 end) as ReturnSaleProfit, "
                         "total(case when invoice.invno>0 then " +
                         q + "*" + unitValue +
                         " else 0 end) as Sale, "
                         "total(case when invoice.invno>0 then " +
                         q + "*" + unitProfit + "-ifnull(Bonus,0)*" + cost +
                         " else 0 end) as SaleProfit "
                         "from invoice where invoice.invno in (select invno from invpar where " +
                         SummaryDays + ") group by invoice.invno";
    return "select invpar.invno, invpar.Name, invpar.dat, GrossProfit, Profit, Net, "
           "ReturnProfit, ReturnTotal, ReturnLines, ReturnSale, ReturnSaleProfit, Sale, "
           "SaleProfit from invpar, (" +
           sums + ") sums where sums.SummedInvoice=invpar.invno and " + SummaryDays +
           " order by invpar.invno";
}

// A cell as the grids have always shown a value: its plain text, "0" for none.
QString cellText(const QVariant& value) {
    const QString text = FormatPattern::apply(value, {});
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// What the picture "0.00" makes of a sum (FormatPattern's rounding half away from zero, the
// sign kept only where the rounded value is below zero), written directly: a year's read
// makes a third of a million of them. No sum shows as "0".
QString amountText(const QVariant& sum) {
    if (!sum.isValid() || sum.isNull())
        return QStringLiteral("0");
    const double rounded = Rounding::formattedValue(sum.toDouble(), 2);
    const QString digits = QString::number(std::fabs(rounded), 'f', 2);
    return rounded < 0 ? u'-' + digits : digits;
}

QString summaryMoney(double value) {
    return Rounding::formatted(value, 2);
}

} // namespace

DailySaleView DailySaleSummary::read(const ReportPeriod& period) const {
    session.resetIdle();
    return readFrom(Database(session), period);
}

DailySaleView DailySaleSummary::emptyView(const ReportPeriod& period) {
    DailySaleView view;
    view.title = title(period);
    if (period.kind == ReportPeriod::Kind::Today) {
        view.sales.headings = {"Name", "Invoice No", "Gross Prof", "Net Profit", "Invoice Total"};
        view.returns.headings = {"Name", "Invoice No", "Return Profit", "Total Return"};
        view.saleWidths = {2000, 2000, 2000, 2500, 2000};
        view.returnWidths = {3500, 2000, 2000, 2000};
        view.saleAmountColumns = {2, 3, 4};
        view.returnAmountColumns = {2, 3};
    } else {
        view.sales.headings = {"Date:", "Name", "Inv No", "Gross Prof", "Profit", "Total"};
        view.returns.headings = {"Date:", "Name", "Inv No", "Return Prof", "Total"};
        view.saleWidths = {2000, 2000, 1300, 1500, 1500, 1500};
        view.returnWidths = {2000, 2500, 1000, 2000, 2000};
        view.saleAmountColumns = {3, 4, 5};
        view.returnAmountColumns = {3, 4};
    }
    return view;
}

DailySaleView DailySaleSummary::readFrom(const Database& db, const ReportPeriod& period) {
    DailySaleView view = emptyView(period);
    const bool today = period.kind == ReportPeriod::Kind::Today;
    QStringList columns;
    // A year's invoices fall on 365 days: each day's text made once.
    QHash<QString, QString> dayTexts;
    const QVariantList bounds = summaryDayBounds(period);
    db.eachRow(summaryStatement(), bounds + bounds, columns, [&](const QVariantList& row) {
        const QString name = cellText(row.value(1));
        const QString number = cellText(row.value(0));
        const QString stored = row.value(2).toString();
        auto day = dayTexts.constFind(stored);
        if (day == dayTexts.constEnd())
            day = dayTexts.insert(stored, cellText(FormatPattern::apply(
                                              row.value(2), QStringLiteral("dd-mmmm-yyyy"))));
        if (row.value(0).toLongLong() > 0) {
            QStringList sale{name, number, amountText(row.value(3)), amountText(row.value(4)),
                             amountText(row.value(5))};
            if (!today)
                sale.prepend(*day);
            view.sales.rows << sale;
        }
        if (row.value(8).toLongLong() > 0) {
            QStringList returned{name, number, amountText(row.value(6)), amountText(row.value(7))};
            if (!today)
                returned.prepend(*day);
            view.returns.rows << returned;
        }
        view.figures.returnSale += row.value(9).toDouble();
        view.figures.returnProfit += row.value(10).toDouble();
        view.figures.sale += row.value(11).toDouble();
        view.figures.grossProfit += row.value(12).toDouble();
    });
    return view;
}

QString DailySaleSummary::title(const ReportPeriod& period) {
    switch (period.kind) {
    case ReportPeriod::Kind::Today:
        return QStringLiteral("Today Sale Report");
    case ReportPeriod::Kind::ThisMonth:
        return QStringLiteral("This Sale Report");
    case ReportPeriod::Kind::Range:
        break;
    }
    return QStringLiteral("Date wise Sale Report");
}

QString DailySaleSummary::dateLine(const QDate& today) {
    return QLocale(QLocale::English).toString(today, QStringLiteral("MMMM dd, yyyy"));
}

SaleFigures DailySaleSummary::figures(const Database& db, const ReportPeriod& period) {
    SaleFigures figures;
    const QList<QVariantList> lines =
        db.rows("select invpar.invno,profit,net,Stax,Ret,BonRet,Qty,Disc,Tradeprice,per,Bonus "
                "from invoice,invpar where invpar.invno=invoice.invno and " +
                    SummaryDays,
                summaryDayBounds(period));
    for (const QVariantList& row : lines) {
        SaleLine line;
        line.invoice = row.value(0).toLongLong();
        line.profit = row.value(1).toDouble();
        line.net = row.value(2).toDouble();
        line.tax = row.value(3).toDouble();
        line.returned = row.value(4).toDouble();
        line.bonusReturned = row.value(5).toDouble();
        line.quantity = row.value(6).toDouble();
        line.discountPercent = row.value(7).toDouble();
        line.tradePrice = row.value(8).toDouble();
        line.cost = row.value(9).toDouble();
        line.bonus = row.value(10).toDouble();
        figures.add(line);
    }
    return figures;
}

QString DailySaleSummary::grossSaleText(const SaleFigures& figures) {
    return "Gross Sale :        " + summaryMoney(figures.sale);
}

QString DailySaleSummary::grossProfitText(const SaleFigures& figures) {
    return "Gross Profit :        " + summaryMoney(figures.grossProfit);
}

QString DailySaleSummary::returnSaleText(const SaleFigures& figures) {
    return "Ret Sale :        " + summaryMoney(figures.returnSale);
}

QString DailySaleSummary::returnProfitText(const SaleFigures& figures) {
    return "Ret Profit :        " + summaryMoney(figures.returnProfit);
}

QList<QStringList> DailySaleSummary::summaryRows(const SaleFigures& figures) {
    return {
        {"Gross", summaryMoney(figures.sale), summaryMoney(figures.grossProfit)},
        {"Return", summaryMoney(figures.returnSale), summaryMoney(figures.returnProfit)},
        {"Net", summaryMoney(figures.netSale()), summaryMoney(figures.netProfit())},
    };
}
