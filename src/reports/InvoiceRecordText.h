#pragma once

#include <QByteArray>
#include <QList>
#include <QTime>

struct CustomerDay;
struct OpenBalance;
struct PrintoutHeadings;

// The dot-matrix printouts of the daily invoicing record, 40 condensed columns: one
// customer's day ("SUM UP INVOICE") and the open balances. Names and addresses are cut to
// their columns on the paper only.
class InvoiceRecordText {
public:
    static constexpr int ItemNameWidth = 14;
    static constexpr int NameWidth = 17;
    static constexpr int AddressWidth = 11;

    static QByteArray customerDay(const CustomerDay& day, const PrintoutHeadings& headings,
                                  const QTime& now);
    static QByteArray openBalances(const QList<OpenBalance>& customers,
                                   const PrintoutHeadings& headings);
};
