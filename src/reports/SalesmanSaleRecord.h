#pragma once

#include "reports/SalesmanFilters.h"
#include "reports/SalesmanListEntry.h"
#include "reports/SalesmanSaleTyped.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <optional>

class Session;
class SqlError;

// The "Sale Record" frame of the "Sale Man" window: what it shows at opening, its area and
// company lists and group letters, and "Show &Report", which reads the frame into the report's
// filters or refuses a box that holds no number, saying which.
class SalesmanSaleRecord {
public:
    enum class Field { Salesman, InvoiceFrom, InvoiceTo, Area, Company };

    struct Opening {
        QDate dateFrom; // the first day of this month
        QDate dateTo;   // today
        QString invoiceFrom;
        QString invoiceTo; // the last invoice number
    };
    // The report's filters, or where the cursor goes after a refusal.
    struct Shown {
        std::optional<SalesmanFilters> filters;
        std::optional<Field> focus;
    };

    explicit SalesmanSaleRecord(Session& session);

    Opening opening() const;
    // Code and "code      name" of every area and company by code; empty when there is none
    // or the read failed (said once).
    QList<SalesmanListEntry> areas() const;
    QList<SalesmanListEntry> companies() const;
    // "A" to "Z".
    static QStringList groups();

    // The frame as typed read into the report's filters, the salesman's name his stored
    // one; a box that holds no number is refused with a message.
    Shown show(const SalesmanSaleTyped& typed) const;

private:
    QList<SalesmanListEntry> entries(const QString& sql, const QString& what) const;
    void readFailed(const QString& what, const SqlError& error) const;

    Session& session;
};
