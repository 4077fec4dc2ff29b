/*
 * Makes the invoice sheet benchmarks' data file and keeps it open through a workstation Session
 * until the object is destroyed. The constructor creates the file, and `fill` writes companies,
 * items and every fifth item's batch with prepared Qt statements inside one WriteTransaction.
 * While it writes, it keeps each item's name and code in memory, then `pickSamples` takes every
 * 50th item whose name is not the start of another name. It records the code and the shortest
 * prefix that finds that item alone, and `codes` and `namePrefixes` return those two lists index
 * for index.
 */
#pragma once

#include "base/IsoDateText.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"
#include "base/SystemClock.h"
#include "data/DataFile.h"
#include "data/Database.h"
#include "data/WriteTransaction.h"
#include "sample/SampleNames.h"

#include <QDate>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <memory>

// A data file with a large shop's items for the invoice sheet's benchmarks, opened by a
// workstation as the program opens it. Items are written with plain statements in one
// transaction: realistic names, codes as shops key them, packs, prices, shelves, and a
// batch for every fifth item.
class InvoiceBenchShop {
public:
    // `items` is the number of stock rows; creation failure ends the program.
    InvoiceBenchShop(const QString& folder, int items)
        : workstation(
              std::make_unique<Session>("BENCH", HomeFolders::resolve(folder), clock, prompter)) {
        const DataConnection::Result made =
            DataFile::create(*workstation, folder + "/invoicing.db");
        if (!made.ok)
            qFatal("%s", qPrintable(made.error));
        fill(items);
    }
    ~InvoiceBenchShop() { DataFile::close(*workstation); }
    InvoiceBenchShop(const InvoiceBenchShop&) = delete;
    InvoiceBenchShop& operator=(const InvoiceBenchShop&) = delete;

    Session& session() { return *workstation; }
    Database db() const { return Database(*workstation); }

    // Codes of items spread over the whole shop, each found alone.
    const QStringList& codes() const { return sampleCodes; }
    // For the same spread of items, the fewest first letters of the name that find that
    // item alone: what a shop keeper types.
    const QStringList& namePrefixes() const { return samplePrefixes; }

private:
    void fill(int items) {
        // SampleNames draws from this same seeded generator, so names and numbers interleave and
        // the order of calls fixes the file's content.
        QRandomGenerator random(20240509);
        SampleNames names(random);
        const Database database = db();
        const QDate today = QDate::currentDate();
        // Nothing is committed until `transaction.commit()` at the end of the loop.
        WriteTransaction transaction(database);
        // Companies 1 to 120, matching the cmp values the items draw.
        for (int i = 1; i <= 120; ++i)
            database.run("insert into Company (SNO, Name) values (?, ?)",
                         {i, names.companyName(i - 1)});
        QSqlQuery item(database.connection());
        item.prepare("insert into stock (Itemcode, itemname, TradePrice, Retail, stp, perpr, "
                     "stax, Stock, strp, UNT, Pack, cmp, Fdisc, Loc, form) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QSqlQuery batch(database.connection());
        batch.prepare("insert into Expiry (Itemcode, Batch, Exp_Date, Qty, exp) "
                      "values (?, ?, ?, ?, ?)");
        static const int packSizes[] = {1, 10, 10, 14, 20, 30, 100};
        QStringList allNames;
        QStringList allCodes;
        for (int i = 1; i <= items; ++i) {
            const QString name = names.itemName().toUpper();
            // The name's first three letters plus the item number padded to five digits: item 42
            // named ABCDEF gets ABC00042. The number makes each code distinct.
            const QString code = name.left(3) + QString::number(i).rightJustified(5, '0');
            const int units = packSizes[random.bounded(int(std::size(packSizes)))];
            // Trade prices from 20.00 to 2,519.99.
            const double trade = 20 + random.bounded(250000) / 100.0;
            // In column order: Retail is 15% over trade and stp 10% over it. stax is 5% of trade
            // for about one item in three, and Fdisc is 5.0 for about one in four, null otherwise.
            // Loc is a shelf from R1-S1 to R12-S6, and form is 0.
            const QVariantList values{
                code,
                name,
                trade,
                trade * 1.15,
                trade * 1.1,
                trade,
                random.bounded(3) == 0 ? trade * 0.05 : 0.0,
                random.bounded(200),
                units > 1 ? random.bounded(units) : 0,
                units,
                "BOX",
                1 + random.bounded(120),
                random.bounded(4) == 0 ? QVariant(5.0) : QVariant(),
                QString("R%1-S%2").arg(1 + random.bounded(12)).arg(1 + random.bounded(6)),
                0};
            for (const QVariant& value : values)
                item.addBindValue(value);
            if (!item.exec())
                qFatal("Could not add an item");
            // The batch is named B plus the item number, expires within 720 days and holds 10 to
            // 99 units, with exp as "1-" and the expiry's month and year.
            if (i % 5 == 0) {
                const QDate expiry = today.addDays(random.bounded(720));
                batch.addBindValue(code);
                batch.addBindValue(QString("B%1").arg(i));
                batch.addBindValue(IsoDateText::of(expiry));
                batch.addBindValue(10 + random.bounded(90));
                batch.addBindValue("1-" + expiry.toString("MMM-yyyy"));
                if (!batch.exec())
                    qFatal("Could not add a batch");
            }
            allNames << name;
            allCodes << code;
        }
        transaction.commit();
        // Samples are picked from the in-memory lists after the commit, with no further reads of
        // the file.
        pickSamples(allNames, allCodes);
    }

    // Every 50th item; a name that begins another one cannot be found alone and is passed.
    void pickSamples(const QStringList& allNames, const QStringList& allCodes) {
        QStringList sorted = allNames;
        // Sorted without regard to case, the same way the prefix comparison below ignores case.
        std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        for (qsizetype i = 0; i < allNames.size(); i += 50) {
            const QString& name = allNames[i];
            // Finds the first entry equal to the name, ignoring case. The names sharing the
            // longest prefix with it lie beside it, so only the two neighbours are compared.
            const auto at = std::lower_bound(sorted.cbegin(), sorted.cend(), name,
                                             [](const QString& a, const QString& b) {
                                                 return a.compare(b, Qt::CaseInsensitive) < 0;
                                             });
            // One more than the longest prefix shared with either neighbour: beside ASPEN, the
            // name ASPIRIN shares ASP and needs four letters, ASPI.
            qsizetype needed = 1;
            bool alone = true;
            for (auto other : {at - 1, at + 1}) {
                if (other < sorted.cbegin() || other >= sorted.cend())
                    continue;
                qsizetype common = 0;
                while (common < name.size() && common < other->size() &&
                       name[common].toUpper() == (*other)[common].toUpper())
                    ++common;
                // A name wholly contained at the start of a neighbour, or equal to it, cannot be
                // found alone by any prefix.
                if (common == name.size())
                    alone = false;
                needed = std::max(needed, common + 1);
            }
            if (!alone)
                continue;
            // Both lists grow together, so a code and its prefix share an index.
            sampleCodes << allCodes[i];
            samplePrefixes << name.left(needed);
        }
    }

    SystemClock clock;
    ScriptedPrompter prompter;
    std::unique_ptr<Session> workstation;
    QStringList sampleCodes;
    QStringList samplePrefixes;
};
