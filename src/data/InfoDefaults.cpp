/*
 * Holds the default `valu` of each of the 80 settings rows of `info`, in an array indexed by row
 * number minus one, and brings a shop's table up to them. complete() counts the rows and appends
 * the missing numbers inside a write transaction. upgradeLayout() adds the Valu2 column and fills
 * two of its rows, but only where they are still null. Both run on every start and change nothing
 * once the table already has what they add.
 */
#include "data/InfoDefaults.h"

#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SqlError.h"
#include "data/TableColumns.h"
#include "data/WriteTransaction.h"

#include <array>

namespace {

// Index 0 is row 1. Reserved rows 42, 46 and 53 to 55 hold "0".
const std::array<const char*, InfoDefaults::RowCount> Defaults = {
    "COMPANY NAME",                                                  // 1
    "952004",                                                        // 2
    "0",                                                             // 3
    "1",                                                             // 4
    "N",                                                             // 5
    "952004",                                                        // 6
    "1",                                                             // 7
    "1",                                                             // 8
    "0",                                                             // 9
    "9",                                                             // 10
    "32896",                                                         // 11
    "600000",                                                        // 12
    "0",                                                             // 13
    "SHOPKEEP",                                                      // 14
    "Shop Address",                                                  // 15
    "Tel No. 000-0000000",                                           // 16
    "5/1/04",                                                        // 17
    "32768",                                                         // 18
    "65535",                                                         // 19
    "16777215",                                                      // 20
    "12615808",                                                      // 21
    "8421376",                                                       // 22
    "4259584",                                                       // 23
    "16776960",                                                      // 24
    "8421376",                                                       // 25
    "16512",                                                         // 26
    "16777215",                                                      // 27
    "4259584",                                                       // 28
    "8421376",                                                       // 29
    "16512",                                                         // 30
    "16777215",                                                      // 31
    "4259584",                                                       // 32
    "0",                                                             // 33
    "Courier",                                                       // 34
    "202",                                                           // 35
    "U",                                                             // 36
    "0",                                                             // 37
    "1",                                                             // 38
    "6",                                                             // 39
    "Printer Name",                                                  // 40
    "0",                                                             // 41
    "0",                                                             // 42
    " ",                                                             // 43
    " ",                                                             // 44
    " ",                                                             // 45
    "0",                                                             // 46
    "Note: Expiry will be accepted before 180 days of expiry date.", // 47
    "0",                                                             // 48
    "0",                                                             // 49
    "1",                                                             // 50
    "1",                                                             // 51
    "0",                                                             // 52
    "0",                                                             // 53
    "0",                                                             // 54
    "0",                                                             // 55
    "0",                                                             // 56
    "",                                                              // 57
    "1",                                                             // 58
    "1",                                                             // 59
    "1",                                                             // 60
    "0",                                                             // 61
    "0",                                                             // 62
    "0",                                                             // 63
    "0",                                                             // 64
    "0",                                                             // 65
    "0",                                                             // 66
    "0",                                                             // 67
    "0",                                                             // 68
    "0",                                                             // 69
    "0",                                                             // 70
    "0",                                                             // 71
    "0",                                                             // 72
    "0",                                                             // 73
    "0",                                                             // 74
    "0",                                                             // 75
    "0",                                                             // 76
    "0",                                                             // 77
    "0",                                                             // 78
    "0",                                                             // 79
    "Note:..",                                                       // 80
};

} // namespace

QString InfoDefaults::valueOf(int nbr) {
    // Row 0, negative rows and rows past 80 get an empty string instead of reading outside the
    // array.
    if (nbr < 1 || nbr > RowCount)
        return {};
    // Row 1 reads index 0, and row 80 reads index 79.
    return QString::fromUtf8(Defaults[static_cast<size_t>(nbr - 1)]);
}

int InfoDefaults::complete(const Database& db) {
    // Every start comes here: a shop that has its rows takes no write lock for them.
    if (db.value("select count(*) from info").toInt() >= RowCount)
        return 0;
    // Holds the write lock from here until the commit, so the count below cannot change under it.
    // Two counters starting together therefore do not both append the same numbers.
    WriteTransaction transaction(db);
    // Counted again under the lock, because another counter may have added rows since the first
    // count.
    const int present = db.value("select count(*) from info").toInt();
    int added = 0;
    // With 75 rows present, this inserts rows 76 to 80 and returns 5. When the recount already
    // finds 80, nothing is inserted and 0 is returned after an empty commit.
    for (int nbr = present + 1; nbr <= RowCount; ++nbr) {
        // An insert is a keepable statement, so it runs kept prepared and the empty query it
        // returns is dropped.
        db.run("insert into info (Nbr, valu) values (?, ?)", {nbr, valueOf(nbr)});
        ++added;
    }
    // Other counters see the new rows only after this commit.
    transaction.commit();
    return added;
}

void InfoDefaults::upgradeLayout(const Database& db) {
    // Only what is missing is changed. On a server an ALTER TABLE waits for every open
    // transaction that read `info` (a copy, a closing), and every counter's read of `info`
    // waits behind it; the counter's connection gives it up soon, for a later start.
    if (!TableColumns::of(db, "info").contains("Valu2", Qt::CaseInsensitive))
        db.tryRun("Alter table info Add column Valu2 string(250)");
    // Sets one row's Valu2 only while it is null, so a value a shop has already set is kept. A
    // missing row counts 0 and is left alone.
    const auto fill = [&db](int nbr, const QVariant& value) {
        const QVariantList row{nbr};
        // Counting first means a row that already has a value takes no write at all. tryRun then
        // swallows a failed update, which the next start tries again.
        if (db.value("select count(*) from info where NBR=? and valu2 is null", row).toInt() > 0)
            db.tryRun("Update Info set Valu2=? where NBR=? and valu2 is null", {value, nbr});
    };
    // A throw from the first fill skips the second. Both are tried again at the next start, since
    // each looks for null first.
    try {
        fill(SettingsRow::EndNoteOn, 0);
        // The row numbers come from SettingsRow; one value is given as a number and the other as a
        // text, and they are bound as given.
        fill(SettingsRow::EndNote, "Note");
    } catch (const SqlError&) {
        // Without the column there is nothing to fill yet.
    }
}
