/*
 * Turns each set part of the filter into an " and ..." condition with one placeholder per value.
 * Values are appended in the same order, so the caller can add the result after its own where
 * clause.
 */
#include "reports/SaleReportFilter.h"

#include "printing/ReportPeriod.h"

ReportStatement SaleReportFilter::condition() const {
    ReportStatement made;
    if (dates) {
        const ReportPeriod period = ReportPeriod::range(dates->from, dates->to);
        made.sql += " and invpar.dat>=? and invpar.dat<?";
        made.values << period.fromText() << period.endText();
    }
    if (invoices) {
        made.sql += " and invpar.invno>=? and invpar.invno<=?";
        // Both ends are inclusive, so a range from 5 to 5 selects invoice 5 alone.
        made.values << invoices->from << invoices->to;
    }
    if (company) {
        made.sql += " and invoice.cmp=?";
        made.values << *company;
    }
    if (area) {
        made.sql += " and invpar.Terr=?";
        made.values << *area;
    }
    if (customer) {
        made.sql += " and invpar.Accno=?";
        made.values << *customer;
    }
    if (itemCode) {
        made.sql += " and invoice.Itemcode=?";
        made.values << *itemCode;
    }
    return made;
}
