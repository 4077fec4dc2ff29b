/*
 * Builds the account summary's two report descriptions over one query of AccDet rows: the grid's
 * entries and the printed AccDetail statement. It also looks up the holder and works the opening
 * balance. Both descriptions store the account and period as defaults, and their statement lambdas
 * read them back from the run's parameters, so a period chosen at print time reaches the query.
 * The statement's layout lambda reads the opening balance when the layout is built, sets the
 * header captions, and works the closing balance from the printed rows and that opening balance.
 */
#include "reports/AccountSummary.h"

#include "base/FormatPattern.h"
#include "data/Database.h"
#include "layouts/AccountDetailLayout.h"
#include "printing/ReportBinding.h"

namespace {

// The entries of the period, the day after its last bounding them, in posting order.
ReportStatement accountSummaryEntries(const QString& columns, const ReportParameters& p) {
    // Three values are bound in this order: the account code, the period's start text and its end
    // text. The caller's column list goes into the SQL unchanged, so it must name AccDet columns.
    return {"select " + columns +
                " from AccDet where AccNo=? and dat>=? and dat<? order by nbr, rowid",
            {p.code, p.period.fromText(), p.period.endText()}};
}

QString accountSummaryDay(const QDate& date) {
    return FormatPattern::apply(date, "dd - mmm - yyyy");
}

} // namespace

std::optional<AccountSummaryHolder> AccountSummary::find(const Database& db,
                                                         long long accountNumber) {
    // Two rows are enough to tell one match from several. Both none and two or more give no
    // holder.
    const QList<QVariantList> found =
        db.rows("select Name, City, Address from customer where accno=? limit 2", {accountNumber});
    if (found.size() != 1)
        return std::nullopt;
    // The address line is the city, one space, then the address, so an empty city leaves the line
    // starting with a space.
    return AccountSummaryHolder{accountNumber, found[0].value(0).toString(),
                                found[0].value(1).toString() + " " + found[0].value(2).toString()};
}

std::optional<double> AccountSummary::openingBalance(const Database& db, long long accountNumber,
                                                     const QDate& start) {
    // The start date is compared as ISO text. Ordering by nbr then rowid, both descending, picks
    // the last posted entry, not the one with the latest date.
    const auto last =
        db.firstRow("select Bal from AccDet where AccNo=? and dat<? order by nbr desc, rowid desc "
                    "limit 1",
                    {accountNumber, start.toString(Qt::ISODate)});
    if (!last)
        return std::nullopt;
    return last->value(0).toDouble();
}

// Without an earlier entry the caption is this fixed text, with two spaces after the colon, rather
// than a formatted 0.
QString AccountSummary::openingCaption(const std::optional<double>& balance) {
    if (!balance)
        return "OPENING BALANCE :  0.00";
    return "OPENING BALANCE : " + FormatPattern::apply(*balance, "0.00");
}

ReportDescription AccountSummary::entries(long long accountNumber, const ReportPeriod& period) {
    ReportDescription made;
    made.name = "AccountSummary";
    // The title reads the code from the run's parameters rather than from the captured account, so
    // it follows whatever code the run was given.
    made.title = [](const ReportParameters& p) { return "Account " + p.code.toString(); };
    made.defaults.code = accountNumber;
    made.defaults.period = period;
    // Balance starts as a money column and then gets the format "0", so the grid shows balances as
    // whole numbers while the other money columns keep theirs.
    ReportColumn balance = ReportColumn::money("Balance", "Bal", 1500);
    balance.format = "0";
    made.columns = {
        ReportColumn::date("Date:", "Dat", 2000, "dd - mmmm - yyyy"),
        ReportColumn::text("Detail", "Detail", 2500),
        ReportColumn::money("Total Amount", "CurrAmt", 1500),
        ReportColumn::money("Credit", "Credit", 1500),
        ReportColumn::money("Debit", "Debit", 1500),
        balance,
    };
    made.statement = [](const ReportParameters& p) {
        return accountSummaryEntries("Dat, Detail, CurrAmt, Credit, Debit, Bal", p);
    };
    return made;
}

QString AccountSummary::periodLine(const ReportPeriod& period) {
    // A Today period prints one date; every other kind prints both the from and the to date.
    if (period.kind == ReportPeriod::Kind::Today)
        return "Date : " + accountSummaryDay(period.from);
    return "From Date : " + accountSummaryDay(period.from) +
           "       To  : " + accountSummaryDay(period.to);
}

ReportDescription AccountSummary::statement(const AccountSummaryHolder& holder,
                                            const ReportPeriod& period) {
    ReportDescription made;
    made.name = "AccDetail";
    made.title = [](const ReportParameters& p) {
        return "CUSTOMER ACCOUNT DETAILS " + p.code.toString() + " " + p.codeName;
    };
    // The statement asks for a period before it prints. The holder's number and name are defaults,
    // so the title and the name caption always have them.
    made.asks = {ReportAsk::period()};
    made.defaults.code = holder.accountNumber;
    made.defaults.codeName = holder.name;
    made.defaults.period = period;
    made.columns = AccountDetailLayout::accDetailColumns();
    made.statement = [](const ReportParameters& p) {
        // The columns come in a different order from the grid's, and Bal is renamed Balance. This
        // alias and order are what the AccDetail columns receive.
        return accountSummaryEntries("Dat, Detail, CurrAmt, Credit, Bal as Balance, Debit", p);
    };
    // The address line is copied into a local so the lambda captures the string by value, not the
    // referenced holder.
    const QString addressLine = holder.addressLine;
    made.layout = [addressLine](const Database& db, const ReportParameters& p,
                                const ReportResult& rows) {
        using Id = ReportSectionId;
        ReportLayout layout = AccountDetailLayout::accDetail();
        ReportBinding::setReportHeadingsByPosition(layout, db);
        // The opening balance is read at layout time with the run's code and period start, so it
        // matches the period actually printed rather than the defaults.
        const std::optional<double> opening =
            openingBalance(db, p.code.toLongLong(), p.period.from);
        layout.setCaption(Id::ReportHeader, "LbName",
                          "Customer Name : " + p.codeName + " ,   Address : " + addressLine);
        layout.setCaption(Id::ReportHeader, "LbPeriod", periodLine(p.period));
        layout.setCaption(Id::ReportHeader, "LbOpening", openingCaption(opening));
        // Without an earlier entry the closing balance is worked from 0.
        layout.setCaption(
            Id::ReportFooter, "LbClosing",
            "Closing Balance  :  " +
                FormatPattern::apply(AccountDetailLayout::closingBalance(rows, opening.value_or(0)),
                                     "0.00"));
        return layout;
    };
    return made;
}
