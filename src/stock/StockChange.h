#pragma once

#include "stock/StockChangeItem.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class Session;

// The item master edited directly (the stock change window): the look-up of one item, its
// save, a company's name for its code, and the counters and company list of the codes tab.
// A typed stock correction moves the opening stock by the same difference, so the recount
// (day start, data check) keeps what the shop keeper counted. Every change marks the item
// for its recount. Empty pack sizes and sale counters are the data check's to mend.
class StockChange {
public:
    explicit StockChange(Session& session) : session(session) {}

    // The items whose name starts with `typed` or whose code is `typed`, by name.
    QList<StockChangeItem> find(const QString& typed) const;

    // The company with `code`: its name, "No company" when none; `count` rows with it.
    struct CompanyName {
        QString name;
        long long count = 0;
    };
    CompanyName company(const QString& code) const;

    // What a code typed in the company box comes to: its company's name, or the refusal when
    // several companies share it (the cursor then stays in the box).
    struct TypedCompany {
        QString name;
        QString refusal;
        bool refused() const { return !refusal.isEmpty(); }
    };
    static constexpr auto DuplicateTitle = "Duplicate Company";
    TypedCompany typedCompany(const QString& code) const;

    // What came of a save: done, or the message and its title.
    struct Saved {
        QString text;
        QString title;
        bool done() const { return text.isEmpty(); }
    };
    Saved save(const StockChangeItem& typed);

    // The codes tab's counter lines and its companies with their item counts.
    QStringList counters() const;
    QList<QPair<QString, long long>> companyCounts() const;

private:
    Session& session;
};
