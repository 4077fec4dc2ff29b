// The program's functions made on the server give what SqlFunctions gives on SQLite: the
// same expressions, with the same inputs, run on both engines and compared.
#include "ServerCluster.h"
#include "data/ServerDialect.h"
#include "data/ServerFunctions.h"
#include "data/SqlDialect.h"
#include "data/SqlFunctions.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <sqlite3.h>

namespace {

// value stays a null QVariant when the column is SQL NULL or a blob. failed is set when the
// statement can't be prepared or gives no row, and error then holds SQLite's message.
struct Outcome {
    QVariant value;
    bool failed = false;
    QString error;
};

// The expression on a raw SQLite connection in memory with the functions registered.
Outcome onSqlite(const QString& expression, const QVariantList& values) {
    // Each call opens a fresh in-memory database, so one row's registrations or state never carry
    // into the next.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    SqlFunctions::registerAll(db);
    Outcome outcome;
    sqlite3_stmt* statement = nullptr;
    // The expression goes through the same translation the program applies before SQLite, so the
    // test compares what each engine is really given.
    const QByteArray sql = SqlDialect::translate("select " + expression).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK) {
        // SQLite numbers its parameters from 1, hence i + 1.
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            // The bind kind follows the QVariant's type: null, double, string, and everything else
            // as a 64-bit integer. For example, qlonglong(5) takes the last branch. Texts are
            // bound SQLITE_TRANSIENT because the UTF-8 buffer is a temporary that dies at the end
            // of that statement.
            if (value.isNull())
                sqlite3_bind_null(statement, i + 1);
            else if (value.typeId() == QMetaType::Double)
                sqlite3_bind_double(statement, i + 1, value.toDouble());
            else if (value.typeId() == QMetaType::QString)
                sqlite3_bind_text(statement, i + 1, value.toString().toUtf8().constData(), -1,
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        }
        // Only the first row's first column is read. A step that yields no row counts as a
        // failure, like a failed prepare.
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // INTEGER becomes qlonglong, FLOAT becomes double and TEXT becomes QString. NULL and
            // BLOB fall to default and leave the value null.
            switch (sqlite3_column_type(statement, 0)) {
            case SQLITE_INTEGER:
                outcome.value = QVariant::fromValue<qlonglong>(sqlite3_column_int64(statement, 0));
                break;
            case SQLITE_FLOAT:
                outcome.value = sqlite3_column_double(statement, 0);
                break;
            case SQLITE_TEXT:
                outcome.value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
                break;
            default:
                break;
            }
        } else {
            outcome.failed = true;
        }
    } else {
        outcome.failed = true;
    }
    // The message is read before sqlite3_close, while the handle is still open.
    if (outcome.failed)
        outcome.error = QString::fromUtf8(sqlite3_errmsg(db));
    // Finalizing a null statement, after a failed prepare, does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return outcome;
}

// Integer and double kinds both count, so SQLite's integer 2 and a server's 2.0 can still compare
// by value. A text "2" is not a number here.
bool isNumber(const QVariant& value) {
    const int type = value.typeId();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::ULongLong ||
           type == QMetaType::Double;
}

} // namespace

// All slots share the one connection, named by connection, which initTestCase opens and
// cleanupTestCase removes.
class ServerFunctionsTest : public QObject {
    Q_OBJECT

    ServerCluster cluster;
    const QString connection = "functions-test";

private Q_SLOTS:
    // The test is skipped when no cluster exists. Otherwise it makes the "functions" database,
    // opens it through the cluster's socket folder, and installs the server functions.
    void initTestCase() {
        if (cluster.unavailable())
            QSKIP("no private PostgreSQL cluster on this machine");
        QVERIFY2(cluster.createDatabase("functions"), qPrintable(cluster.failure()));
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connection);
        db.setHostName(cluster.socketFolder());
        db.setPort(ServerCluster::Port);
        db.setUserName(ServerCluster::user());
        db.setDatabaseName("functions");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // Twice: `init` may meet a database that has them already.
        for (int round = 0; round < 2; ++round) {
            // A failing statement is reported with its own text above the driver's error.
            for (const QString& statement : ServerFunctions::statements()) {
                QSqlQuery query(db);
                QVERIFY2(query.exec(statement),
                         qPrintable(statement + "\n" + query.lastError().text()));
            }
        }
    }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(connection); }

    // Each row is an expression plus the values bound to its ? marks. Rows from the list bind
    // nothing and are named by their own text.
    void sameOnBothEngines_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariantList>("values");
        const QVariantList none;
        const QStringList expressions = {
            // Date parts of stored date texts; anything else is NULL.
            "month('2024-05-09')",
            "year('2024-05-09 10:15:00')",
            "day('2024-02-29T23:59:59.5')",
            "month('2024-02-30')",
            "month('9/5/2024')",
            "day('2024-05-09 24:00')",
            "month(null)",
            // Plain texts of values.
            "cstr(2.5)",
            "cstr(12.0)",
            "cstr(0.1+0.2)",
            "cstr(-7)",
            "cstr('abc')",
            "cstr(null)",
            "cstr(1234567.125)",
            "cstr(-0.0)",
            // Whole numbers: halves to even, texts that are numbers, the binary error absorbed.
            "cint(2.5)",
            "cint(3.5)",
            "cint(-2.5)",
            "cint('  4.5 ')",
            "cint(7)",
            "cint(null)",
            "cint(2.675*100)",
            "cint('12abc')",
            "cint('')",
            // The number a text starts with.
            "val('12abc')",
            "val('  -3.5e2x')",
            "val('abc')",
            "val('')",
            "val(null)",
            "val('.5')",
            "val('1e')",
            "val(42)",
            "val(4.25)",
            "val('+7')",
            "val('-.')",
            // Cut by characters; counts rounded; numbers by their plain text.
            "left('Gulberg Road', 3)",
            "right('Gulberg Road', 4)",
            "left('abc', 10)",
            "left('abc', 0)",
            "left(12345.5, 3)",
            "right(678, 2)",
            "left('abcd', 1.5)",
            "left('abcd', 2.5)",
            "left(null, 2)",
            "left('abc', null)",
            "left('abc', -1)",
            "right('café ünï', 4)",
            "len('café')",
            "len(12.50)",
            "len(null)",
            "len('')",
            "len(1234)",
            "ucase('café Ali')",
            "lcase('ÀBC xyz')",
            "ucase(12.0)",
            "lcase(null)",
            // Number pictures.
            "format(1234567.891, '#,##0.00')",
            "format(0.5, '0.00')",
            "format(2.675, '0.00')",
            "format(-0.004, '0.00')",
            "format(-1234.5, '#,##0')",
            "format(0.25, '0%')",
            "format(5, '000')",
            "format(0.5, '#.##')",
            "format(0, '#.##')",
            "format('12.5', '0.0')",
            "format('abc', '0.00')",
            "format(12.0, '')",
            "format(null, '0.00')",
            "format(1234, '\"Rs. \"#,##0')",
            "format(3.14159, '0.0##')",
            // Date pictures.
            "format('2024-05-09', 'dd-mmm-yyyy')",
            "format('2024-05-09', 'dddd d mmmm yy')",
            "format('2024-05-09 14:05:07', 'hh:mm:ss AM/PM')",
            "format('2024-05-09 00:30:00', 'h:nn a/p')",
            "format('2024-05-09', 'y')",
            "format('2024-05-09', 'mm/dd/yyyy')",
            "format('2024-12-31', 'ddd mmm yyy')",
            "format(45000, 'dd-mm-yyyy')",
            "format('not a date', 'dd-mm-yyyy')",
            "format('2024-05-09', '\\d \"mm\" d')",
            "format('2024-05-09', 'MMM-YYYY')",
            // SQLite's own date functions, as the expiry texts use them.
            "strftime('%m', '2024-05-09')",
            "strftime('%Y', '2024-05-09 10:15:00')",
            "strftime('%d/%m/%Y %H:%M:%S', '2024-05-09 10:15:07')",
            "strftime('%m', 'junk')",
            "strftime('%m', null)",
            "date('2024-05-09 10:15', 'start of month')",
            "date('2024-05-09')",
            "date('junk', 'start of month')",
        };
        for (const QString& expression : expressions)
            QTest::newRow(qPrintable(expression)) << expression << none;
        // Values as the program binds them.
        QTest::newRow("bound double") << "cint(?)" << QVariantList{2.5};
        // The text "17" checks that cint takes a text bound from the program the same way on both
        // engines.
        QTest::newRow("bound text") << "cint(?)" << QVariantList{QString("17")};
        // cint(5) - 1 gives 4, and cstr turns it into text, so the result is compared as a string.
        QTest::newRow("bound whole") << "cstr(cint(?)-1)" << QVariantList{qlonglong(5)};
        QTest::newRow("bound date text")
            << "format(?, 'dd-mm-yyyy')" << QVariantList{QString("2024-05-09")};
        QTest::newRow("bound money") << "format(?, '#,##0.00')" << QVariantList{1234.5};
        QTest::newRow("bound text to val") << "val(?)" << QVariantList{QString("12 pcs")};
    }

    // SQLite's outcome is taken as the expected one, and the server must match it. Either both
    // fail or both give a row. If both give a row, both must be null or both not. Numbers are then
    // compared as doubles and anything else as text.
    void sameOnBothEngines() {
        QFETCH(QString, expression);
        QFETCH(QVariantList, values);
        const Outcome expected = onSqlite(expression, values);

        QSqlQuery query(QSqlDatabase::database(connection));
        // The server gets the same "select " + expression, translated by the server dialect
        // instead of SQLite's.
        QVERIFY(query.prepare(ServerDialect::translate("select " + expression)));
        for (const QVariant& value : values)
            query.addBindValue(value);
        // Running counts only if a row comes back, matching the way onSqlite marks a failure.
        const bool ran = query.exec() && query.next();
        // When the server ran but SQLite failed, the message shows SQLite's error; otherwise it
        // shows the server's. Both failing passes without comparing the messages.
        QVERIFY2(ran != expected.failed,
                 qPrintable(ran ? "the server ran it; SQLite: " + expected.error
                                : query.lastError().text()));
        if (!ran)
            return;
        const QVariant actual = query.value(0);
        // Nulls are checked first, because toString turns a null into an empty string, so NULL and
        // '' would otherwise look equal.
        QCOMPARE(actual.isNull(), expected.value.isNull());
        if (actual.isNull())
            return;
        // The expected value picks the comparison. If SQLite gave a number, the server must too,
        // and 2 and 2.0 are equal as doubles. If SQLite gave text, the server's value is compared
        // through toString.
        if (isNumber(expected.value)) {
            QVERIFY2(isNumber(actual), qPrintable(actual.toString()));
            QCOMPARE(actual.toDouble(), expected.value.toDouble());
        } else {
            QCOMPARE(actual.toString(), expected.value.toString());
        }
    }
};

QTEST_GUILESS_MAIN(ServerFunctionsTest)
#include "tst_serverfunctions.moc"
