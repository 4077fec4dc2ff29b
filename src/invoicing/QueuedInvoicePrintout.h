#pragma once

#include <QByteArray>
#include <optional>

class Session;

// The plain text printout of a stored invoice that another workstation queued for this
// one's printer: 66 columns, the shop's heading when the headings print, the customer,
// the lines and the totals.
class QueuedInvoicePrintout {
public:
    static constexpr int NameWidth = 30;

    explicit QueuedInvoicePrintout(Session& session) : session(session) {}

    // Nothing when the invoice is not in the data file. Throws SqlError when it can not
    // be read.
    std::optional<QByteArray> bytes(long long invoiceNumber) const;

private:
    Session& session;
};
