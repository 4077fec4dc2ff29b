#include "reports/DailySaleSummary.h"

#include "base/Rounding.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/GridFill.h"
#include "reports/SaleLine.h"

#include <QLocale>

namespace {

// Every duration reads the invoices of a range of days: the day after the last bounds it, so
// a date stored with a time still falls on its day.
const QString SummaryDays = QStringLiteral("invpar.dat>=? and invpar.dat<?");

QVariantList summaryDayBounds(const ReportPeriod& period) {
    return {period.fromText(), period.endText()};
}

QString summaryTodaySales() {
    return "select invpar.Name ,invpar.InvNo as [Invoice No],format(sum(((1 - ifnull(Disc,0) / "
           "100) * "
           "(TradePrice) - per) * (Qty)-per*ifnull(bonus,0)),'0.00') as [Gross Prof], "
           "format(sum(invoice.profit),'0.00') as [Net Profit], format(sum(invoice.net),'0.00') "
           "as [Invoice Total] from invoice,invpar where invpar.invno>0 and "
           "invpar.invno=invoice.invno and " +
           SummaryDays + " group by invpar.invno,invpar.name, invpar.dat order by invpar.invno";
}

QString summaryTodayReturns() {
    return "select invpar.Name ,invpar.InvNo as [Invoice No],format(sum(((1 - ifnull(Disc,0) / "
           "100) * "
           "(TradePrice) - per) * (RET)-per*ifnull(bonret,0)),'0.00') as [Return Profit], "
           "format(sum(((1 - ifnull(Disc,0) / 100) * (TradePrice) +ifnull(sTAX,0)) * (RET)) "
           ",'0.00') as [Total "
           "Return] from invoice,invpar where  invpar.invno=invoice.invno and INVOICE.RET>0 AND " +
           SummaryDays + " group by invpar.invno,invpar.name, invpar.dat order by invpar.invno";
}

QString summaryPeriodSales() {
    return "select format(INVPAR.dat,'dd-mmmm-yyyy') as [Date:],invpar.Name as "
           "[Name],invpar.InvNo as [Inv No], format(sum(((1 - ifnull(Disc,0) / 100) * (TradePrice) "
           "- per) "
           "* (Qty)-per*ifnull(bonus,0)),'0.00') as [Gross "
           "Prof],format(sum(invoice.Profit),'0.00') as "
           "[Profit],format(sum(invoice.net),'0.00') as [Total] from invoice,invpar where "
           "invpar.invno>0 and invpar.invno=invoice.invno and " +
           SummaryDays + " group by invpar.Name,invpar.invno, invpar.dat order by invpar.invno";
}

QString summaryPeriodReturns() {
    return "select format(INVPAR.dat,'dd-mmmm-yyyy') as [Date:],invpar.Name as "
           "[Name],invpar.InvNo as [Inv No], format(sum(((1 - ifnull(Disc,0) / 100) * (TradePrice) "
           "- per) "
           "* (ret)-per*ifnull(bonret,0)),'0.00') as [Return Prof],format(sum(((1 - ifnull(Disc,0) "
           "/ 100) * "
           "(TradePrice) +ifnull(Stax,0)) * (ret)),'0.00') as [Total] from invoice,invpar where "
           "invoice.ret>0 and invpar.invno=invoice.invno and " +
           SummaryDays + " group by  invpar.dat,invpar.Name,invpar.invno order by invpar.invno";
}

// The grids are data grids: the serial that the grid fill numbers the rows with is left out.
GridContent summaryDataGrid(const Database& db, const QString& sql, const ReportPeriod& period) {
    GridContent grid = GridFill::content(db, sql, summaryDayBounds(period));
    grid.headings.removeFirst();
    for (QStringList& row : grid.rows)
        row.removeFirst();
    return grid;
}

QString summaryMoney(double value) {
    return Rounding::formatted(value, 2);
}

} // namespace

DailySaleView DailySaleSummary::read(const ReportPeriod& period) const {
    session.resetIdle();
    const Database db(session);
    DailySaleView view;
    view.title = title(period);
    if (period.kind == ReportPeriod::Kind::Today) {
        view.sales = summaryDataGrid(db, summaryTodaySales(), period);
        view.returns = summaryDataGrid(db, summaryTodayReturns(), period);
        view.saleWidths = {2000, 2000, 2000, 2500, 2000};
        view.returnWidths = {3500, 2000, 2000, 2000};
        view.saleAmountColumns = {2, 3, 4};
        view.returnAmountColumns = {2, 3};
    } else {
        view.sales = summaryDataGrid(db, summaryPeriodSales(), period);
        view.returns = summaryDataGrid(db, summaryPeriodReturns(), period);
        view.saleWidths = {2000, 2000, 1300, 1500, 1500, 1500};
        view.returnWidths = {2000, 2500, 1000, 2000, 2000};
        view.saleAmountColumns = {3, 4, 5};
        view.returnAmountColumns = {3, 4};
    }
    view.figures = figures(db, period);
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
