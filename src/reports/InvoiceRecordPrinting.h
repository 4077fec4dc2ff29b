#pragma once

#include "printing/PortPrintout.h"

#include <QDate>
#include <functional>
#include <memory>

class PrinterPort;
class ReportLayout;
class ReportOutput;
class Session;
class SqlError;

// The one-key printouts of the daily invoicing record: a customer's day or the open balances,
// as text on the dot-matrix printer's port or as a report printed at once on the thermal
// printer. A failed read or a printer that does not take the printout is said once.
class InvoiceRecordPrinting {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    enum class Printer { DotMatrix, Thermal };
    static constexpr auto Title = "Invoice Record Print";

    InvoiceRecordPrinting(Session& session, PortFactory ports, ReportOutput& output);

    // How a text printout reaches its port; written at once when none is given.
    void setWriting(PortPrintout::Writing how) { writing = std::move(how); }

    // The customer's day; "Record does not exist" and nothing printed when he has no line
    // that day. True when a printout went out.
    bool printCustomerDay(long long account, const QDate& date, Printer printer);
    // The open balances of the day; nothing happens when nobody bought that day, nor on the
    // dot-matrix printer when nobody owes. True when a printout went out.
    bool printOpenBalances(const QDate& date, Printer printer);

private:
    bool writeText(QByteArray bytes);
    bool printReport(const ReportLayout& layout);
    void sayReadFailure(const SqlError& error);

    Session& session;
    PortFactory ports;
    ReportOutput& output;
    PortPrintout::Writing writing;
};
