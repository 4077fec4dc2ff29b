/*
 * Turns a customer report Choice into its SQL, its page heading line and its printed description.
 * statement joins the balance and area conditions with "and" and binds only the area code. report
 * captures the choice, so the query and the heading line are fixed when the description is made,
 * while the count comes from the rows returned.
 */
#include "reports/CustomerReportQuery.h"

#include "layouts/CustomerReportLayout.h"

QList<SaleReportEntry> CustomerReportQuery::areas(const Database& db) {
    return SaleReportEntry::read(db, "select sno, Area from Terr order by Area");
}

ReportStatement CustomerReportQuery::statement(const Choice& choice) {
    ReportStatement made{"select AccNo, Name, Address, City, Balance from customer", {}};
    QStringList conditions;
    // Positive keeps balances above 0 and Negative those at or below 0, so a NULL balance meets
    // neither; All adds no condition.
    if (choice.balances == Balances::Positive)
        conditions << "Balance>0";
    else if (choice.balances == Balances::Negative)
        conditions << "Balance<=0";
    if (choice.area) {
        conditions << "Terr=?";
        made.values << choice.area->code;
    }
    if (!conditions.isEmpty())
        made.sql += " where " + conditions.join(" and ");
    // Name order breaks ties by account number; code order uses the account number alone.
    made.sql += choice.order == Order::ByName ? " order by Name, AccNo" : " order by AccNo";
    return made;
}

QString CustomerReportQuery::choiceLine(const Choice& choice) {
    // The area part comes first, then the balance choice is appended; All appends nothing.
    QString line = choice.area ? "Area Allocation : " + choice.area->text : QString("All Areas");
    if (choice.balances == Balances::Positive)
        line += ",      Balace >";
    else if (choice.balances == Balances::Negative)
        line += ",      Balace <=0";
    return line;
}

QString CustomerReportQuery::countLine(long long customers) {
    return "Total Customers      :          " + QString::number(customers);
}

ReportDescription CustomerReportQuery::report(const Choice& choice) {
    ReportDescription made;
    made.name = CustomerReportLayout::Name;
    made.title = [](const ReportParameters&) { return QString(CustomerReportLayout::Title); };
    made.columns = {
        ReportColumn::number("AccNo:", "AccNo", 900),
        ReportColumn::text("Name:", "Name", 2800),
        ReportColumn::text("Address:", "Address", 2800),
        ReportColumn::text("City:", "City", 1600),
        ReportColumn::money("Balance", "Balance", 1400, true),
    };
    made.statement = [choice](const ReportParameters&) { return statement(choice); };
    // The choice line is worked once, when the description is made, and captured by value.
    made.layout = [line = choiceLine(choice)](const Database&, const ReportParameters&,
                                              const ReportResult& rows) {
        ReportLayout layout = CustomerReportLayout::make(rows.columns);
        layout.setCaption(ReportSectionId::PageHeader, CustomerReportLayout::ChoiceLabel, line);
        // The count is the number of rows actually returned for printing.
        layout.setCaption(ReportSectionId::ReportFooter, CustomerReportLayout::CountLabel,
                          countLine(rows.rowCount()));
        return layout;
    };
    return made;
}
