/*
 * Checks the functions that SqlFunctions::registerAll adds to a raw SQLite connection: date parts,
 * cstr, cint, val, left, right, len, ucase, lcase and two-argument format, plus the error messages
 * they raise. Most tests run one select on a shared in-memory MemoryDatabase through value().
 * value() binds each argument by its QVariant type and returns the first column in its SQLite
 * storage class, so compareValues can demand the same type as well as the same value. initTestCase
 * sets a German default locale before anything runs, so any output that followed the locale would
 * fail. The last tests use the functions in an index and a view, check that built-ins such as
 * printf behave as before, and find the functions on a file opened through DataConnection.
 */
#include "data/DataConnection.h"
#include "data/Database.h"
#include "data/SqlFunctions.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>

namespace {

// Wrapping as qlonglong gives typeId LongLong, the type column() returns for SQLITE_INTEGER; a
// plain int literal would be Int and fail compareValues.
QVariant integer(qlonglong value) {
    return QVariant::fromValue(value);
}
// Decodes the literal as UTF-8 so that expectations such as "café" or "CAFÉ 1" hold the intended
// characters.
QVariant text(const char* value) {
    return QString::fromUtf8(value);
}

// One raw engine connection in memory with the functions registered.
class MemoryDatabase {
public:
    // registered keeps registerAll's result; initTestCase and usableInIndexAndView check it before
    // any query.
    MemoryDatabase() {
        sqlite3_open(":memory:", &db);
        registered = SqlFunctions::registerAll(db);
    }
    // Copying is deleted because two copies would close the same handle twice.
    ~MemoryDatabase() { sqlite3_close(db); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;

    // Runs `sql`; the first column of its first row, or an invalid QVariant. Sets `error`
    // to the engine's message when the statement fails.
    QVariant value(const QString& sql, const QVariantList& args = {}) {
        // Both are cleared on every call so that a failure or a name from an earlier query cannot
        // pass for this one.
        error.clear();
        columnName.clear();
        sqlite3_stmt* statement = nullptr;
        // A length of -1 reads the SQL up to its terminating NUL. A prepare failure, such as a
        // syntax error or an unknown function, returns at once with the engine's message.
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) !=
            SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
            return {};
        }
        // SQLite numbers parameters from 1, hence i + 1.
        for (int i = 0; i < args.size(); ++i)
            bind(statement, i + 1, args[i]);
        QVariant result;
        const int step = sqlite3_step(statement);
        // Only the first row is read. SQLITE_DONE (no row) leaves an invalid result with an empty
        // error, and any other code is a failure whose message, including one raised by a
        // registered function, comes from sqlite3_errmsg.
        if (step == SQLITE_ROW) {
            columnName = QString::fromUtf8(sqlite3_column_name(statement, 0));
            result = column(statement, 0);
        } else if (step != SQLITE_DONE) {
            error = QString::fromUtf8(sqlite3_errmsg(db));
        }
        // Reached on every path after a successful prepare, so the statement is always finalized.
        sqlite3_finalize(statement);
        return result;
    }

    sqlite3* db = nullptr;
    bool registered = false;
    QString error;
    QString columnName;

private:
    // Int and LongLong bind as int64, Double as a real and QString as text. Anything else,
    // including the default-constructed null QVariant used in the data rows, binds SQL NULL.
    static void bind(sqlite3_stmt* statement, int index, const QVariant& arg) {
        switch (arg.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            sqlite3_bind_int64(statement, index, arg.toLongLong());
            break;
        case QMetaType::Double:
            sqlite3_bind_double(statement, index, arg.toDouble());
            break;
        case QMetaType::QString:
            // SQLITE_TRANSIENT makes SQLite copy the text. This is needed because the QByteArray
            // from toUtf8() is a temporary that is gone once this statement ends.
            sqlite3_bind_text(statement, index, arg.toString().toUtf8().constData(), -1,
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(statement, index);
        }
    }

    // Maps the storage class back to a QVariant type. NULL and blob both give an invalid QVariant,
    // which is what the null expectations in the data rows are.
    static QVariant column(sqlite3_stmt* statement, int index) {
        switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return integer(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT:
            return QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, index)));
        default:
            return {};
        }
    }
};

// Same type and same value: 2 (integer) is not 2.0 (real) nor '2' (text).
void compareValues(const QVariant& actual, const QVariant& expected) {
    QCOMPARE(actual.typeId(), expected.typeId());
    QCOMPARE(actual, expected);
}

} // namespace

class TestSqlFunctions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void functions_data();
    void functions();
    void formatting_data();
    void formatting();
    void errors_data();
    void errors();
    void typedStatements_data();
    void typedStatements();
    void bracketAliasNamesTheColumn();
    void usableInIndexAndView();
    void builtInsUnchanged_data();
    void builtInsUnchanged();
    void registeredOnDataConnection();

private:
    // One connection serves the whole run. The tests that use it only run selects, so no state
    // carries from one row to the next.
    MemoryDatabase memory;
};

void TestSqlFunctions::initTestCase() {
    QVERIFY(memory.registered);
    // Month names, decimal point and thousands separator must not follow the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestSqlFunctions::functions_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QVariant>("expected");

    const QVariant null;
    // The date parts accept an ISO date alone, with a time after a space or T, or with fractional
    // seconds.
    QTest::newRow("month of date") << "month(?)" << QVariantList{"2024-11-01"} << integer(11);
    QTest::newRow("year of date") << "year(?)" << QVariantList{"2024-11-01"} << integer(2024);
    QTest::newRow("day of date") << "day(?)" << QVariantList{"2024-11-01"} << integer(1);
    QTest::newRow("month of datetime")
        << "month(?)" << QVariantList{"2024-11-01 13:45:00"} << integer(11);
    QTest::newRow("year of datetime")
        << "year(?)" << QVariantList{"2024-11-01 13:45:00"} << integer(2024);
    QTest::newRow("day of datetime")
        << "day(?)" << QVariantList{"2024-11-01 13:45:00"} << integer(1);
    QTest::newRow("day with T") << "day(?)" << QVariantList{"2024-11-09T08:00"} << integer(9);
    QTest::newRow("month with milliseconds")
        << "month(?)" << QVariantList{"2024-11-01 13:45:00.250"} << integer(11);
    // Anything else gives NULL rather than an error: NULL itself, words, month 13, 30 February,
    // day-first text, trailing text, hour 25, and a bound number.
    QTest::newRow("month of null") << "month(?)" << QVariantList{null} << null;
    QTest::newRow("month of text") << "month(?)" << QVariantList{"soon"} << null;
    QTest::newRow("month 13") << "month(?)" << QVariantList{"2024-13-01"} << null;
    QTest::newRow("30 February") << "day(?)" << QVariantList{"2024-02-30"} << null;
    QTest::newRow("day-first text") << "year(?)" << QVariantList{"01/11/2024"} << null;
    QTest::newRow("trailing junk") << "year(?)" << QVariantList{"2024-11-01 junk"} << null;
    QTest::newRow("bad time") << "year(?)" << QVariantList{"2024-11-01 25:00:00"} << null;
    QTest::newRow("number is no date") << "year(?)" << QVariantList{45000} << null;

    // cstr drops the ".0" of a whole double, and prints 0.1 + 0.2 as "0.3" rather than every
    // binary digit; text passes through and NULL stays NULL.
    QTest::newRow("cstr whole double") << "cstr(?)" << QVariantList{5.0} << text("5");
    QTest::newRow("cstr fraction") << "cstr(?)" << QVariantList{2.5} << text("2.5");
    QTest::newRow("cstr integer") << "cstr(?)" << QVariantList{-12} << text("-12");
    QTest::newRow("cstr sum error") << "cstr(?)" << QVariantList{0.1 + 0.2} << text("0.3");
    QTest::newRow("cstr text") << "cstr(?)" << QVariantList{"abc"} << text("abc");
    QTest::newRow("cstr null") << "cstr(?)" << QVariantList{null} << null;

    // cint rounds halves to even: 0.5 gives 0, 1.5 and 2.5 give 2, -1.5 gives -2 and -0.5 gives 0.
    // 2.51 is past the half, so it gives 3, and " 3.5 " is trimmed and read as a number, giving 4.
    QTest::newRow("cint 0.5") << "cint(?)" << QVariantList{0.5} << integer(0);
    QTest::newRow("cint 1.5") << "cint(?)" << QVariantList{1.5} << integer(2);
    QTest::newRow("cint 2.5") << "cint(?)" << QVariantList{2.5} << integer(2);
    QTest::newRow("cint -1.5") << "cint(?)" << QVariantList{-1.5} << integer(-2);
    QTest::newRow("cint -0.5") << "cint(?)" << QVariantList{-0.5} << integer(0);
    QTest::newRow("cint 2.51") << "cint(?)" << QVariantList{2.51} << integer(3);
    QTest::newRow("cint integer") << "cint(?)" << QVariantList{7} << integer(7);
    QTest::newRow("cint numeric text") << "cint(?)" << QVariantList{" 3.5 "} << integer(4);
    QTest::newRow("cint null") << "cint(?)" << QVariantList{null} << null;

    // val skips leading spaces and reads the longest leading number, stopping at the first other
    // character, comma included: "1,234" gives 1. A whole result comes back as an integer ("12.0"
    // gives 12, "1e3x" gives 1000), a fraction as a real. Letters, a lone sign, empty text and
    // NULL all give 0, never NULL.
    QTest::newRow("val leading integer") << "val(?)" << QVariantList{"12abc"} << integer(12);
    QTest::newRow("val leading decimal") << "val(?)" << QVariantList{"3.5kg"} << QVariant(3.5);
    QTest::newRow("val negative") << "val(?)" << QVariantList{"-4"} << integer(-4);
    QTest::newRow("val spaces") << "val(?)" << QVariantList{"  42 units"} << integer(42);
    QTest::newRow("val point first") << "val(?)" << QVariantList{".5"} << QVariant(0.5);
    QTest::newRow("val whole decimal") << "val(?)" << QVariantList{"12.0"} << integer(12);
    QTest::newRow("val exponent") << "val(?)" << QVariantList{"1e3x"} << integer(1000);
    QTest::newRow("val stops at comma") << "val(?)" << QVariantList{"1,234"} << integer(1);
    QTest::newRow("val letters") << "val(?)" << QVariantList{"abc"} << integer(0);
    QTest::newRow("val lone sign") << "val(?)" << QVariantList{"-"} << integer(0);
    QTest::newRow("val empty") << "val(?)" << QVariantList{""} << integer(0);
    QTest::newRow("val null") << "val(?)" << QVariantList{null} << integer(0);
    QTest::newRow("val double") << "val(?)" << QVariantList{7.25} << QVariant(7.25);
    QTest::newRow("val integer") << "val(?)" << QVariantList{9} << integer(9);

    // Bare left( and right( do not parse on this engine: LEFT and RIGHT are join words.
    QTest::newRow("left") << "\"left\"(?, ?)" << QVariantList{"abc", 2} << text("ab");
    // A count past the end gives the whole string and zero gives empty text. A number is read as
    // its text, so 12345 gives "12"; a NULL string or count gives NULL.
    QTest::newRow("left past end") << "\"left\"(?, ?)" << QVariantList{"abc", 5} << text("abc");
    QTest::newRow("left none") << "\"left\"(?, ?)" << QVariantList{"abc", 0} << text("");
    QTest::newRow("left of number") << "\"left\"(?, ?)" << QVariantList{12345, 2} << text("12");
    QTest::newRow("left of null") << "\"left\"(?, ?)" << QVariantList{null, 2} << null;
    QTest::newRow("left null count") << "\"left\"(?, ?)" << QVariantList{"abc", null} << null;
    QTest::newRow("right") << "\"right\"(?, ?)" << QVariantList{"abc", 2} << text("bc");
    QTest::newRow("right past end") << "\"right\"(?, ?)" << QVariantList{"abc", 9} << text("abc");
    // right and len count characters, not bytes or UTF-16 units. The emoji in "a😀é" is two UTF-16
    // units but counts once, so len is 3.
    QTest::newRow("right by characters")
        << "\"right\"(?, ?)" << QVariantList{"café", 2} << text("fé");
    QTest::newRow("right of null") << "\"right\"(?, ?)" << QVariantList{null, 1} << null;
    QTest::newRow("len") << "len(?)" << QVariantList{"abc"} << integer(3);
    QTest::newRow("len by characters") << "len(?)" << QVariantList{"a😀é"} << integer(3);
    QTest::newRow("len empty") << "len(?)" << QVariantList{""} << integer(0);
    // 5.0 turns into "5" as cstr would, so its length is 1.
    QTest::newRow("len whole double") << "len(?)" << QVariantList{5.0} << integer(1);
    QTest::newRow("len null") << "len(?)" << QVariantList{null} << null;
    // Case changes reach accented letters too: é becomes É and À becomes à.
    QTest::newRow("ucase") << "ucase(?)" << QVariantList{"café 1"} << text("CAFÉ 1");
    QTest::newRow("ucase null") << "ucase(?)" << QVariantList{null} << null;
    QTest::newRow("lcase") << "lcase(?)" << QVariantList{"ÀBC"} << text("àbc");
    QTest::newRow("lcase null") << "lcase(?)" << QVariantList{null} << null;
}

void TestSqlFunctions::functions() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, args);
    QFETCH(QVariant, expected);
    // Each row holds only the expression, and "select " is prepended to it. An empty error means
    // the statement ran; only then is the value compared.
    const QVariant result = memory.value("select " + sql, args);
    QVERIFY2(memory.error.isEmpty(), qPrintable(memory.error));
    compareValues(result, expected);
}

void TestSqlFunctions::formatting_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // 2.675 as a double lies just below 2.675, yet the pattern gives 2.68. -0.004 rounds to zero
    // and shows no minus sign. 999.995 carries into a new thousands group, giving "1,000.00".
    QTest::newRow("typed half") << QVariant(2.675) << "0.00"
                                << "2.68";
    QTest::newRow("no negative zero") << QVariant(-0.004) << "0.00"
                                      << "0.00";
    QTest::newRow("thousands") << QVariant(1234567.891) << "#,##0.00"
                               << "1,234,567.89";
    QTest::newRow("negative thousands") << QVariant(-1234567.891) << "#,##0"
                                        << "-1,234,568";
    QTest::newRow("carry into a group") << QVariant(999.995) << "#,##0.00"
                                        << "1,000.00";
    QTest::newRow("small with grouping") << QVariant(12.0) << "#,##0.00"
                                         << "12.00";
    QTest::newRow("integer pads decimals") << integer(5) << "0.00"
                                           << "5.00";
    // A whole-number pattern rounds half away from zero (2.5 gives 3, -2.5 gives -3), unlike
    // cint's half to even.
    QTest::newRow("half away") << QVariant(2.5) << "0"
                               << "3";
    QTest::newRow("negative half away") << QVariant(-2.5) << "0"
                                        << "-3";
    QTest::newRow("three decimals") << QVariant(3.14159) << "0.000"
                                    << "3.142";
    QTest::newRow("one decimal") << integer(12) << "0.0"
                                 << "12.0";
    QTest::newRow("hash before zero") << QVariant(0.25) << "#0.00"
                                      << "0.25";
    // Text that reads as a number is formatted as one. Any other text, including a date under a
    // number pattern, comes back unchanged. NULL gives empty text rather than NULL, and an empty
    // pattern prints the number as cstr would.
    QTest::newRow("numeric text") << text("12.5") << "0.00"
                                  << "12.50";
    QTest::newRow("other text as is") << text("abc") << "0.00"
                                      << "abc";
    QTest::newRow("date text with number pattern") << text("2024-11-01") << "0.00"
                                                   << "2024-11-01";
    QTest::newRow("null") << QVariant() << "0.00"
                          << "";
    QTest::newRow("no pattern") << QVariant(5.0) << ""
                                << "5";

    const QVariant may9 = text("2004-05-09");
    const QVariant nov1 = text("2024-11-01");
    // Month names ignore the letters' case: mmm or MMM gives the short English name and mmmm the
    // full one. mm is the month unless it stands before seconds; nn is always minutes. Quoted
    // words are copied, and ddd and dddd give day names.
    QTest::newRow("dd - mmm - yyyy") << may9 << "dd - mmm - yyyy"
                                     << "09 - May - 2004";
    QTest::newRow("dd - MMM - yyyy") << may9 << "dd - MMM - yyyy"
                                     << "09 - May - 2004";
    QTest::newRow("dd - mmmm - yyyy May") << may9 << "dd - mmmm - yyyy"
                                          << "09 - May - 2004";
    QTest::newRow("dd - mmmm - yyyy Nov") << nov1 << "dd - mmmm - yyyy"
                                          << "01 - November - 2024";
    QTest::newRow("dd-mm-yyyy") << may9 << "dd-mm-yyyy"
                                << "09-05-2004";
    QTest::newRow("dd-mmm-yyyy") << may9 << "dd-mmm-yyyy"
                                 << "09-May-2004";
    QTest::newRow("dd-MMM-yy") << may9 << "dd-MMM-yy"
                               << "09-May-04";
    QTest::newRow("dd-mmmm-yyyy") << nov1 << "dd-mmmm-yyyy"
                                  << "01-November-2024";
    QTest::newRow("mmm-yyyy") << nov1 << "mmm-yyyy"
                              << "Nov-2024";
    QTest::newRow("mmmm yyyy") << nov1 << "mmmm yyyy"
                               << "November 2024";
    QTest::newRow("unpadded d/m/yyyy") << may9 << "d/m/yyyy"
                                       << "9/5/2004";
    QTest::newRow("day names") << may9 << "ddd, dddd"
                               << "Sun, Sunday";
    QTest::newRow("quoted text") << may9 << "mmmm \"of\" yyyy"
                                 << "May of 2004";
    QTest::newRow("hh:mm:ss") << text("2024-11-01 13:45:07") << "hh:mm:ss"
                              << "13:45:07";
    QTest::newRow("mm before ss is minutes") << text("2024-11-01 13:45:07") << "mm:ss"
                                             << "45:07";
    QTest::newRow("nn minutes, 12 hour") << text("2024-11-01 13:05:00") << "h:nn AM/PM"
                                         << "1:05 PM";
    QTest::newRow("date and time") << text("2024-11-01 09:30:00") << "dd-mm-yyyy hh:mm"
                                   << "01-11-2024 09:30";
    // A date with no time formats its time as midnight. A number, words and an impossible date
    // under a date pattern come back as their text unchanged, so 45000.0 gives "45000".
    QTest::newRow("time of a date alone") << nov1 << "hh:mm:ss"
                                          << "00:00:00";
    QTest::newRow("number with date pattern") << QVariant(45000.0) << "dd-mm-yyyy"
                                              << "45000";
    QTest::newRow("text with date pattern") << text("soon") << "dd-mm-yyyy"
                                            << "soon";
    QTest::newRow("impossible date as is") << text("2024-02-30") << "dd-mm-yyyy"
                                           << "2024-02-30";
}

void TestSqlFunctions::formatting() {
    QFETCH(QVariant, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const QVariant result = memory.value("select format(?, ?)", {value, pattern});
    QVERIFY2(memory.error.isEmpty(), qPrintable(memory.error));
    compareValues(result, QVariant(expected));
}

void TestSqlFunctions::errors_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<QString>("error");

    // Failures raise the engine error with the message shown. Empty text fails cint even though
    // val("") is 0, and 1e30 is beyond cint's range, so it gives Overflow.
    QTest::newRow("cint of letters") << "cint(?)" << QVariantList{"abc"} << "Type mismatch";
    QTest::newRow("cint of empty text") << "cint(?)" << QVariantList{""} << "Type mismatch";
    QTest::newRow("cint too large") << "cint(?)" << QVariantList{1e30} << "Overflow";
    QTest::newRow("left by letters")
        << "\"left\"(?, ?)" << QVariantList{"abc", "x"} << "Type mismatch";
    QTest::newRow("right by negative")
        << "\"right\"(?, ?)" << QVariantList{"abc", -1} << "Invalid procedure call or argument";
}

void TestSqlFunctions::errors() {
    QFETCH(QString, sql);
    QFETCH(QVariantList, args);
    QFETCH(QString, error);
    // The result is ignored; only the message matters, which value() takes from sqlite3_errmsg
    // after the failed step.
    memory.value("select " + sql, args);
    QCOMPARE(memory.error, error);
}

// Statements as shop administrators type them: literals, any case, engine-native iif.
void TestSqlFunctions::typedStatements_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");

    // Literals sit in the statement itself, so no argument binding is involved.
    QTest::newRow("format literal") << "select format(2.675, '0.00')" << text("2.68");
    QTest::newRow("names any case")
        << "select FORMAT(1234567.891, '#,##0.00')" << text("1,234,567.89");
    QTest::newRow("Month") << "select Month('2024-11-01')" << integer(11);
    QTest::newRow("quoted left") << "select \"left\"('abc', 2)" << text("ab");
    // Brackets quote the name as double quotes do, and function names match in any case.
    QTest::newRow("bracketed right") << "select [Right]('abc', 2)" << text("bc");
    QTest::newRow("cint literal") << "select CInt(2.5)" << integer(2);
    // val('3.5kg') is the real 3.5, so the product is the real 7.0.
    QTest::newRow("val literal") << "select val('3.5kg') * 2" << QVariant(7.0);
    QTest::newRow("iif") << "select iif(2 > 1, 'yes', 'no')" << text("yes");
    // A NULL condition takes the false branch.
    QTest::newRow("iif false branch") << "select iif(null, 'yes', 'no')" << text("no");
    // The engine's true and false are the integers 1 and 0, so 1 = true holds and iif takes
    // cstr(5.0), which gives "5".
    QTest::newRow("true") << "select true" << integer(1);
    QTest::newRow("false") << "select false" << integer(0);
    QTest::newRow("boolean column test") << "select iif(1 = true, cstr(5.0), 'x')" << text("5");
}

void TestSqlFunctions::typedStatements() {
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    const QVariant result = memory.value(sql);
    QVERIFY2(memory.error.isEmpty(), qPrintable(memory.error));
    compareValues(result, expected);
}

// The bracketed alias names the column without its brackets: "Date:".
void TestSqlFunctions::bracketAliasNamesTheColumn() {
    memory.value("select format('2024-11-01', 'dd-mm-yyyy') as [Date:]");
    QVERIFY2(memory.error.isEmpty(), qPrintable(memory.error));
    QCOMPARE(memory.columnName, QString("Date:"));
}

// Indexes on expressions take deterministic functions only; views run them later.
void TestSqlFunctions::usableInIndexAndView() {
    // A separate connection keeps this table, index and view out of the shared one.
    MemoryDatabase fresh;
    QVERIFY(fresh.registered);
    fresh.value("create table sale (day text, amount real)");
    // SQLite allows only deterministic functions in an index expression, so this succeeds only if
    // year and month are registered as deterministic.
    fresh.value("create index sale_month on sale (year(day), month(day))");
    QVERIFY2(fresh.error.isEmpty(), qPrintable(fresh.error));
    fresh.value("create view sale_text as select format(day, 'mmm-yyyy') as period, "
                "format(amount, '#,##0.00') as total from sale");
    QVERIFY2(fresh.error.isEmpty(), qPrintable(fresh.error));
    // 1234.5 binds as a real. The view formats it only when read, giving "Nov-2024 1,234.50".
    fresh.value("insert into sale values (?, ?)", {"2024-11-01", 1234.5});
    QCOMPARE(fresh.value("select period || ' ' || total from sale_text"),
             QVariant("Nov-2024 1,234.50"));
    // Filtering on the same year and month expressions finds the one inserted row.
    QCOMPARE(
        fresh.value("select count(*) from sale where year(day) = ? and month(day) = ?", {2024, 11}),
        integer(1));
}

void TestSqlFunctions::builtInsUnchanged_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("expected");

    // Built-ins keep their own behaviour; round(2.5) is the real 3.0, not cint's integer 2.
    QTest::newRow("date") << "select date('2024-11-01', '+1 month')" << text("2024-12-01");
    QTest::newRow("replace") << "select replace('a-b', '-', '+')" << text("a+b");
    QTest::newRow("substr") << "select substr('abcdef', 2, 3)" << text("bcd");
    QTest::newRow("upper") << "select upper('abc')" << text("ABC");
    QTest::newRow("length") << "select length('abc')" << integer(3);
    QTest::newRow("round") << "select round(2.5)" << QVariant(3.0);
    QTest::newRow("printf") << "select printf('%05.1f', 2.5)" << text("002.5");
    // Only the two-argument format is ours; the engine's printf alias keeps the others.
    QTest::newRow("format as printf") << "select format('%d-%s', 5, 'x')" << text("5-x");
    QTest::newRow("strftime") << "select strftime('%m', '2024-11-01')" << text("11");
}

void TestSqlFunctions::builtInsUnchanged() {
    QFETCH(QString, sql);
    QFETCH(QVariant, expected);
    const QVariant result = memory.value(sql);
    QVERIFY2(memory.error.isEmpty(), qPrintable(memory.error));
    compareValues(result, expected);
}

// The program's own connection goes through Qt's driver on the same engine library.
void TestSqlFunctions::registeredOnDataConnection() {
    // The temporary folder and the shop file inside it are removed when home goes out of scope.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString name = "sqlfunctions";
    // create makes a new shop file at Data/shop.db under the temporary folder and opens it under
    // the given connection name.
    const DataConnection::Result opened =
        DataConnection::create(name, home.filePath("Data/shop.db"));
    QVERIFY2(opened.ok, qPrintable(opened.error));
    {
        const Database db(name);
        // dd-MMM-yy gives a two-digit year. cint(2.5) gives 2 here as well, so Qt's driver sees
        // the same functions as the raw connection.
        QCOMPARE(db.value("select format(?, ?)", {"2004-05-09", "dd-MMM-yy"}).toString(),
                 QString("09-May-04"));
        QCOMPARE(db.value("select cint(?)", {2.5}).toLongLong(), 2LL);
    }
    DataConnection::close(name);
}

QTEST_GUILESS_MAIN(TestSqlFunctions)
#include "tst_sqlfunctions.moc"
