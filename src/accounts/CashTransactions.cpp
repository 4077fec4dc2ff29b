/*
 * Reads the cash book `CashinHand` and writes one kind of row to it. `summary` gives the balance
 * before a period, the period's sums by kind (the `Loc` column) and the balance after it.
 * `movements` and `report` build report descriptions whose statements are made at print time from
 * the chosen period and, for `report`, the chosen kind. The kind filters and titles follow
 * `Report`'s order, and the report window's choice index is cast straight to `Report`.
 * `saveCorrection` is the only write: an opening balance correction dated today, in one
 * transaction.
 */
#include "accounts/CashTransactions.h"

#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/CashBook.h"
#include "books/CashKind.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "layouts/CashTranLayout.h"
#include "printing/ReportBinding.h"

#include <QLocale>

namespace {

const QString CorrectionDetail = QStringLiteral("Correction of Op Bal");

// Month abbreviations in English whatever the system locale.
QString dayText(const QDate& date) {
    return QLocale(QLocale::English).toString(date, QStringLiteral("dd-MMM-yyyy"));
}

// Each condition ends in "and " so it joins the date test in `periodInSerialOrder`. Income takes
// kinds 1, 4 and 5, Payments kinds 2 and 3 (sale returns and payments out), Expenses kind 6, and
// All adds no filter.
QString kindCondition(CashTransactions::Report report) {
    switch (report) {
    case CashTransactions::Report::Income:
        return QStringLiteral("(loc=1 or loc=4 or loc=5) and ");
    case CashTransactions::Report::Payments:
        return QStringLiteral("(loc=2 or loc=3 ) and ");
    case CashTransactions::Report::Expenses:
        return QStringLiteral("loc=6 and ");
    case CashTransactions::Report::All:
        break;
    }
    return {};
}

QString titlePrefix(CashTransactions::Report report) {
    switch (report) {
    case CashTransactions::Report::Income:
        return QStringLiteral("Transaction In");
    case CashTransactions::Report::Payments:
        return QStringLiteral("Transaction Out");
    case CashTransactions::Report::Expenses:
        return QStringLiteral("Expences");
    case CashTransactions::Report::All:
        break;
    }
    return QStringLiteral("All Transactions");
}

// The rows of a period in serial order: bounded by the period's first and last serial, which
// the index of dates and serials gives without reading the rows, they come in the serial's
// order from its index instead of being sorted.
QString periodInSerialOrder(const QString& columns, const QString& kinds) {
    // The unary plus on `dat` keeps SQLite from using the date index for the row test, leaving the
    // serial bounds to the SNO index. With no rows in the period both bounds are null and
    // `between` matches nothing.
    return "select " + columns +
           " from CashinHand where SNO between (select min(SNO) from CashinHand where dat>=? and "
           "dat<=?) and (select max(SNO) from CashinHand where dat>=? and dat<=?) and " +
           kinds + "+dat>=? and +dat<=? order by SNO";
}

// Six placeholders in three from/to pairs: one pair for each bound's subquery and one for the row
// test, in that order.
QVariantList periodValues(const ReportPeriod& period) {
    QVariantList values;
    for (int i = 0; i < 3; ++i)
        values << period.fromText() << period.toText();
    return values;
}

// No row gives 0, so a period before any movement opens at 0.
double balanceOf(const std::optional<QVariantList>& row) {
    return row ? row->value(0).toDouble() : 0.0;
}

} // namespace

CashSummary CashTransactions::summary(const ReportPeriod& period) const {
    const Database db(session);
    CashSummary figures;
    // The serial's index read backwards from the newest row: only the rows of the period and
    // after it are passed, where the date's index would sort every row before it.
    figures.opening =
        balanceOf(db.firstRow("select Bal from CashinHand where +dat < ? order by SNO desc limit 1",
                              {period.fromText()}));
    // Sums by kind over the period's dates. Each kind adds only the side it moves (an `Out` on
    // kind 1 is not counted), and kinds other than 0 to 6 are ignored.
    const QList<QVariantList> kinds =
        db.rows("select Loc, sum(INC), sum(Out) from CashinHand where dat >= ? and dat <= ? "
                "group by Loc",
                {period.fromText(), period.toText()});
    for (const QVariantList& kind : kinds) {
        const double in = kind.value(1).toDouble();
        const double out = kind.value(2).toDouble();
        switch (kind.value(0).toInt()) {
        case 0:
            figures.adjustment += in;
            break;
        case 1:
            figures.saleIncome += in;
            break;
        case 2:
            figures.saleReturn += out;
            break;
        case 3:
            figures.payments += out;
            break;
        case 4:
            figures.received += in;
            break;
        case 5:
            figures.purchaseReturn += in;
            break;
        case 6:
            figures.expenses += out;
            break;
        default:
            break;
        }
    }
    // Cash in hand does not change over days without movements: the balance carries on.
    const auto last =
        db.firstRow("select Bal from CashinHand where +dat >= ? and +dat <= ? order by SNO desc "
                    "limit 1",
                    {period.fromText(), period.toText()});
    figures.closing = last ? balanceOf(last) : figures.opening;
    return figures;
}

ReportDescription CashTransactions::movements(const ReportPeriod& period) {
    ReportDescription made;
    made.name = QStringLiteral("CashMovements");
    made.title = [](const ReportParameters&) { return QStringLiteral("Cash Transactions"); };
    made.asks = {ReportAsk::period()};
    made.defaults.period = period;
    made.columns = {
        ReportColumn::date("Date", "Date", 1500, "dd-mmm-yyyy"),
        ReportColumn::text("Detail", "Detail", 3500),
        ReportColumn::money("Icome", "Icome", 1400),
        ReportColumn::money("OutGoing", "OutGoing", 1400),
        ReportColumn::money("Balance", "Balance", 1500),
    };
    made.statement = [](const ReportParameters& p) {
        return ReportStatement{
            periodInSerialOrder("dat as [Date],Detail,inc as Icome,out as OutGoing,Bal as Balance",
                                {}),
            periodValues(p.period)};
    };
    return made;
}

QString CashTransactions::reportTitle(Report report, const ReportPeriod& period) {
    const QString prefix = titlePrefix(report);
    switch (period.kind) {
    case ReportPeriod::Kind::Today:
        // Today and this month are named from `from` alone; a range names both ends.
        return prefix + " Today ( " + dayText(period.from) + " )";
    case ReportPeriod::Kind::ThisMonth:
        return prefix + " This month (" +
               QLocale(QLocale::English).standaloneMonthName(period.from.month()) + " " +
               QString::number(period.from.year()) + " )";
    case ReportPeriod::Kind::Range:
        break;
    }
    return prefix + " From Date : " + dayText(period.from) + "   To Date : " + dayText(period.to);
}

ReportDescription CashTransactions::report(Report report, const ReportPeriod& period) {
    ReportDescription made;
    made.name = QStringLiteral("CashTran");
    made.title = [](const ReportParameters& p) {
        // The title follows the parameters in force, so a changed choice or period on the report
        // window retitles the report.
        return reportTitle(static_cast<Report>(p.choice), p.period);
    };
    made.asks = {ReportAsk::period(),
                 ReportAsk::choice("Report", {"All", "Cash Income", "Cash Payments", "Expences"})};
    made.defaults.period = period;
    // The choices keep the enum's order: All 0, "Cash Income" 1, "Cash Payments" 2, "Expences" 3.
    made.defaults.choice = static_cast<int>(report);
    made.columns = {
        ReportColumn::date("Date", "dat", 1400, "dd-mmm-yyyy"),
        ReportColumn::text("Details", "Detail", 4200),
        ReportColumn::money("Amount In", "inc", 1700, true),
        ReportColumn::money("Amount Out", "out", 1700, true),
    };
    made.statement = [](const ReportParameters& p) {
        return ReportStatement{
            periodInSerialOrder("dat,Detail,inc,out", kindCondition(static_cast<Report>(p.choice))),
            periodValues(p.period)};
    };
    made.layout = [](const Database& db, const ReportParameters& p, const ReportResult&) {
        ReportLayout layout =
            CashTranLayout::make(reportTitle(static_cast<Report>(p.choice), p.period));
        ReportBinding::setReportHeadingsByPosition(layout, db);
        return layout;
    };
    return made;
}

bool CashTransactions::saveCorrection(const QString& typed) const {
    Prompter& prompter = session.prompter();
    // Refused with a message while old data is open, before the amount is looked at.
    if (session.oldDataMode()) {
        prompter.message("Not valid for closed data", "Sorry", Prompter::Icon::Information,
                         Prompter::Buttons::Ok);
        return false;
    }
    if (!NumberRule(NumberRule::Kind::SignedMoney, "opening balance correction")
             .check(typed, prompter))
        return false;
    const double value = TypedNumber::valueOf(typed);
    // 0 writes nothing and says nothing.
    if (value == 0)
        return false;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        // Committed whatever `postCash` returns; its result alone tells the caller whether a row
        // was written.
        const bool posted = CashBook(db).postCash(CashKind::Opening, 0, CorrectionDetail, value, 0,
                                                  session.clock().today());
        transaction.commit();
        return posted;
    } catch (const SqlError& error) {
        // On a database error the transaction is not committed and the cause is shown under the
        // window's title.
        prompter.message(FailureCause::notSaved("The opening balance correction", db, error), Title,
                         Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    }
}
