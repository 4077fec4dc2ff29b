// shopdesk-randommonth: months of random postings, one per seed, each on a scratch shop of its
// own, with the books checked after every step. Prints each seed's outcome and, for a seed
// whose books disagree, the step and every finding; exits 1 when any seed failed.
//
//   shopdesk-randommonth [--seed S | --seeds FIRST-LAST] [--days D] [--postings LOW-HIGH]
//                        [--closing-day N] [--sample] [--without KIND]... [--trace]
//                        [--whole-rupees]
//
// SHOPDESK_TEST_ENGINE=server runs the shops on a private PostgreSQL cluster, as the tests do.
#include "RandomShopDays.h"
#include "TestWorkstation.h"

#include "base/Session.h"
#include "data/SqlError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <exception>

namespace {

// "7" or "3-9", as two numbers; nothing when the text is neither.
std::optional<std::pair<long long, long long>> rangeOf(const QString& text) {
    // Splitting on '-' gives one part for "7", used as both ends, and two for "3-9". "-3" has an
    // empty first part and fails, as do three parts and a range that runs backwards.
    const QStringList parts = text.split('-');
    bool firstOk = false;
    bool lastOk = false;
    const long long first = parts.value(0).toLongLong(&firstOk);
    const long long last = parts.value(parts.size() - 1).toLongLong(&lastOk);
    if (parts.size() > 2 || !firstOk || !lastOk || last < first)
        return std::nullopt;
    return std::make_pair(first, last);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("shopdesk-randommonth");
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Months of random postings on scratch shops, the books checked after every step.");
    parser.addHelpOption();
    const QCommandLineOption seed("seed", "The one seed to run.", "S", "1");
    const QCommandLineOption seeds("seeds", "A range of seeds, FIRST-LAST.", "RANGE");
    const QCommandLineOption days("days", "Days of each run.", "D", "30");
    const QCommandLineOption postings("postings", "Postings a day, LOW-HIGH.", "RANGE", "10-30");
    const QCommandLineOption closingDay(
        "closing-day", "The day that ends with the closing; 0 for none.", "N", "15");
    const QCommandLineOption sample("sample",
                                    "Start from a small sample shop with days of business.");
    const QCommandLineOption without("without",
                                     "A kind of step never drawn (repeatable), by its "
                                     "name: \"bill payment\", \"stock card amendment\" ...",
                                     "KIND");
    const QCommandLineOption trace("trace", "Print every step as it is checked.");
    const QCommandLineOption wholeRupees(
        "whole-rupees", "Sales, their returns and bill receipts in whole rupees only.");
    parser.addOptions(
        {seed, seeds, days, postings, closingDay, sample, without, trace, wholeRupees});
    parser.process(app);

    // --seeds wins over --seed. With neither set, the default seed 1 runs alone.
    const auto seedRange = rangeOf(parser.isSet(seeds) ? parser.value(seeds) : parser.value(seed));
    const auto postingRange = rangeOf(parser.value(postings));
    bool numbersOk = false;
    RandomShopDays::Options options;
    options.days = parser.value(days).toInt(&numbersOk);
    bool closingOk = false;
    options.closingDay = parser.value(closingDay).toInt(&closingOk);
    // Bad numbers or ranges end with exit code 2, kept apart from 1, which means a seed failed.
    // Here any whole number passes as a closing day.
    if (!seedRange || !postingRange || !numbersOk || !closingOk || options.days < 1) {
        err << "Seeds, days, postings and the closing day are whole numbers; ranges FIRST-LAST."
            << Qt::endl;
        return 2;
    }
    options.fewestPostings = int(postingRange->first);
    options.mostPostings = int(postingRange->second);
    // Each --without is matched by its kind's name. One unknown name lists every kind's name and
    // exits 2 before any seed runs.
    for (const QString& name : parser.values(without)) {
        const std::optional<RandomShopDays::Kind> kind = RandomShopDays::kindNamed(name);
        if (!kind) {
            QStringList known;
            for (const RandomShopDays::Kind each : RandomShopDays::randomKinds())
                known << RandomShopDays::nameOf(each);
            err << "No kind of step is named \"" << name << "\". The kinds: " << known.join(", ")
                << Qt::endl;
            return 2;
        }
        options.leftOut << *kind;
    }
    options.wholeRupees = parser.isSet(wholeRupees);
    // Tracing writes each step to stdout as it is checked. The lambda holds out by reference, and
    // out lives until main ends.
    if (parser.isSet(trace))
        options.trace = [&out](const QString& step) { out << step << Qt::endl; };
    const auto start =
        parser.isSet(sample) ? RandomShopDays::Start::Sample : RandomShopDays::Start::Master;

    int failed = 0;
    // Seeds run in order, each on its own TestWorkstation with a shop made afresh, so no seed
    // starts from another's postings.
    for (long long each = seedRange->first; each <= seedRange->second; ++each) {
        options.seed = quint32(each);
        try {
            TestWorkstation ws;
            // The new shop is filled by RandomShopDays::fill with the chosen start, sample or
            // master, before the run begins.
            ws.createShop(
                start == RandomShopDays::Start::Sample ? "sample shop" : "master shop",
                [start](TestWorkstation& shop) { RandomShopDays::fill(shop.session(), start); });
            RandomShopDays run(ws.session(), options);
            const RandomShopDays::Outcome outcome = run.run();
            // A kept outcome prints its summary. A failed one prints the failure text, which names
            // the step and its findings, and then the summary.
            if (outcome.kept) {
                out << "Seed " << each << ": the books agree; " << outcome.summary() << Qt::endl;
            } else {
                ++failed;
                out << outcome.failure << "\n  (" << outcome.summary() << ")" << Qt::endl;
            }
        } catch (const SqlError& error) {
            ++failed;
            out << "Seed " << each << ": " << error.description() << Qt::endl;
        } catch (const std::exception& error) {
            ++failed;
            out << "Seed " << each << ": " << error.what() << Qt::endl;
        }
    }
    // The exit code is 0 only when every seed's books agreed.
    return failed > 0 ? 1 : 0;
}
