/*
 * Describes three account-list reports: each sets its name and a fixed title, the columns the grid
 * and printout show, the query that reads the rows, and a layout built from the columns read. The
 * amount payable report also writes the number of parties read into the number label of its report
 * footer.
 */
#include "reports/AccountListReports.h"

#include "layouts/AccountListLayouts.h"

namespace {

// The title ignores the parameters; the text is captured by value, so the function outlives this
// call.
ReportDescription accountListReport(const QString& name, const QString& title) {
    ReportDescription made;
    made.name = name;
    made.title = [title](const ReportParameters&) { return title; };
    return made;
}

} // namespace

ReportDescription AccountListReports::partyAccounts() {
    ReportDescription made = accountListReport("RPTPay", "AMOUNT PAYABLE");
    made.columns = {
        ReportColumn::number("Acc No", "accno", 1000),
        ReportColumn::text("Name", "Name", 5000),
        ReportColumn::money("Amount", "Amt", 1600, true),
    };
    // ReportResult finds each column's data by field name, without regard to case, so these select
    // names must match the columns' fields.
    made.statement = [](const ReportParameters&) {
        return ReportStatement{"select accno, Name, Amt from topay order by Name, accno", {}};
    };
    // The count comes from the rows read, so it matches what prints, e.g. 42 rows give "Total
    // Parties : 42".
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        ReportLayout layout = AccountListLayouts::partyAccounts(rows.columns);
        layout.setCaption(ReportSectionId::ReportFooter, AccountListLayouts::NumberLabel,
                          partyCountLine(rows.rowCount()));
        return layout;
    };
    return made;
}

QString AccountListReports::partyCountLine(long long parties) {
    return "Total Parties : " + QString::number(parties);
}

ReportDescription AccountListReports::areaCustomers() {
    ReportDescription made = accountListReport("CustTerr", "AREA WISE CUSTOMER DETAILS");
    made.columns = {
        ReportColumn::text("City", AccountListLayouts::CityColumn, 1300),
        ReportColumn::number("AccNo:", AccountListLayouts::AccountColumn, 900),
        ReportColumn::text("Name:", "Name", 2800),
        ReportColumn::text("Address:", "Address", 2800),
        ReportColumn::money("Balance:", AccountListLayouts::BalanceColumn, 1400, true),
    };
    // Rows come sorted by City, then Name and account, so the rows of one city follow each other.
    made.statement = [](const ReportParameters&) {
        return ReportStatement{"select City, accno as AccNo, Name, Address, Balance from customer"
                               " order by City, Name, accno",
                               {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return AccountListLayouts::areaCustomers(rows.columns);
    };
    return made;
}

ReportDescription AccountListReports::closings() {
    ReportDescription made = accountListReport("RptClose", "CLOSING REPORTS");
    // Each column finds its data by field name, not by position, so the select list below may name
    // them in another order.
    made.columns = {
        ReportColumn::number("SNO:", "sno", 500),
        ReportColumn::date("DatStart:", "DatStart", 1000),
        ReportColumn::date("DatEnd:", "DatEnd", 1000),
        ReportColumn::number("Days:", "Days", 500),
        ReportColumn::money("Profit:", "Profit", 1000),
        ReportColumn::money("Sale:", "Sale", 1100),
        ReportColumn::money("Assets:", "Assets", 1100),
        ReportColumn::money("Liab:", "Liab", 1000),
        ReportColumn::number("Stock:", "Stock", 600),
        ReportColumn::number("Customer:", "Customer", 700),
        ReportColumn::number("Company:", "Company", 700),
        ReportColumn::number("Invoices:", "Invoices", 700),
    };
    // Only closings with invoices are read, in serial order.
    made.statement = [](const ReportParameters&) {
        return ReportStatement{"select Assets, Liab, Stock, Customer, Company, Invoices, sno,"
                               " DatStart, DatEnd, Days, Profit, Sale from Closing"
                               " where Invoices>0 order by sno",
                               {}};
    };
    // The layout depends only on the columns read, not on the database or parameters.
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return AccountListLayouts::closings(rows.columns);
    };
    return made;
}
