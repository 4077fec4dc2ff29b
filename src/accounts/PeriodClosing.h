#pragma once

#include <QDate>
#include <QString>

class Progress;
class Session;

// "Make the Closing": the period ends. In one write transaction, held from the archive's start
// to the commit so that no counter saves in between: the checked archive of the whole shop,
// the period's `closing` row and the next one's, the month's sale and profit moved aside in the
// year report, the customers' and parties' balances as opening entries, the period's tables
// emptied, the stock, the day summaries and the cash in hand carried forward (the stock
// optionally zeroed). Any failure rolls all of it back, and its archive is removed; the
// archive is marked unfinished until the commit, so one that a kill cut is cleared at the next
// start (LeftoverFiles). Asks nothing: it runs on the thread of the session it is given (a
// SideSession's on a worker thread).
class PeriodClosing {
public:
    struct Request {
        bool zeroStock = false;
        // The figures the window shows, recorded on the closed period's row.
        double sale = 0;
        double profit = 0;
    };

    struct Outcome {
        enum class Kind { Closed, NotEnoughData, Refused, Failed };
        Kind kind = Kind::Failed;
        QString message;
        QString title;
        long long closingNumber = 0; // the period just closed
        QDate ended;
        int days = 0; // the closed period's length
        QString archive;
        bool ok() const { return kind == Kind::Closed; }
    };

    static constexpr const char* DoneText = "Closing Completed Successfully";
    static constexpr const char* DoneTitle = "Closing Complete";
    static constexpr const char* NotEnoughText = "You do not have enough data to close";
    static constexpr const char* NotEnoughTitle = "No Enough Data";
    static constexpr const char* FailedTitle = "Closing";
    static constexpr const char* CashDetail = "Correction of Op Bal";
    static constexpr const char* OpeningDetail = "Opening Balance";

    explicit PeriodClosing(Session& session) : session(session) {}

    // `progress` shows the archive's copy and check, then the closing's steps.
    Outcome close(const Request& request, Progress& progress) const;

private:
    Session& session;
};
