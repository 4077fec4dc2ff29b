// The daily report's companies: the list by name, the number proposed, adding, renaming by the
// number typed, and deleting only what nothing refers to.
#include "DailySaleRows.h"
#include "TestWorkstation.h"

#include "reports/CompanyRegister.h"

#include <QTest>

using Outcome = CompanyRegister::Outcome;
using Answer = Prompter::Answer;

namespace {

// Reads the name straight from the Company table rather than through CompanyRegister, so the tests
// see what was really written.
QString nameOf(const Database& db, long long number) {
    return db.value("select Name from Company where SNO=?", {number}).toString();
}

// Counts every Company row, including two rows that share one number.
// deletesOnlyWhatNothingRefersTo relies on this when it expects 4 after adding number 4 twice.
long long companyCount(const Database& db) {
    return db.value("select count(*) from Company").toLongLong();
}

// Writes a stock row with a trade price of 10 whose cmp column points at a company. Such rows are
// what items() lists and what keeps a company from being deleted.
void addItem(const Database& db, const QString& code, const QString& name, long long company) {
    db.run("insert into stock (Itemcode, itemname, TradePrice, cmp) values (?, ?, 10, ?)",
           {code, name, company});
}

} // namespace

class CompanyRegisterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows trace the proposal rule. It is the smallest number from 0 up that no company holds.
    // With {5, 0, 2, 1}, 0 to 2 are taken, so 3. With {1, 2} it is 0. A repeated number takes one
    // slot, so {0, 1, 1, 3} gives 2. A negative number takes none, so {-1} gives 0. An empty table
    // gives 1, not 0.
    void proposesTheSmallestUnusedNumber_data() {
        QTest::addColumn<QList<long long>>("numbers");
        QTest::addColumn<long long>("proposed");
        QTest::newRow("no company") << QList<long long>{} << 1LL;
        QTest::newRow("a gap after 2") << QList<long long>{5, 0, 2, 1} << 3LL;
        QTest::newRow("0 unused") << QList<long long>{1, 2} << 0LL;
        QTest::newRow("a number twice") << QList<long long>{0, 1, 1, 3} << 2LL;
        QTest::newRow("no gap") << QList<long long>{0, 1, 2} << 3LL;
        QTest::newRow("below 0 counts nothing") << QList<long long>{-1} << 0LL;
    }
    // Each data row builds its own shop, so companies from one row never reach the next.
    void proposesTheSmallestUnusedNumber() {
        QFETCH(QList<long long>, numbers);
        QFETCH(long long, proposed);
        TestWorkstation ws;
        ws.createShop();
        for (long long number : numbers)
            dailysale::addCompany(ws.db(), number, "COMPANY " + QString::number(number));
        QCOMPARE(CompanyRegister(ws.session()).proposedNumber(), proposed);
    }

    // The full list is sorted by name, so "50% PHARMA" comes first and "SEARLE" last. The typed
    // filter matches the start of the name regardless of case: "ab" finds only ABBOTT. "500
    // PHARMA" is there so that "50%" can show it is not matched.
    void listsByNameAndFiltersByTheTypedStart() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        dailysale::addCompany(db, 3, "SEARLE");
        dailysale::addCompany(db, 1, "ABBOTT");
        dailysale::addCompany(db, 2, "50% PHARMA");
        dailysale::addCompany(db, 4, "500 PHARMA");
        addItem(db, "20", "BRUFEN", 1);
        addItem(db, "10", "ARINAC", 1);
        addItem(db, "30", "FLAGYL", 3);
        const CompanyRegister companies(ws.session());
        const GridContent all = CompanyRegister::grid(companies.companies());
        QCOMPARE(all.headings, QStringList({"S.No", "Name"}));
        QCOMPARE(all.rows.size(), 4);
        QCOMPARE(all.rows.first(), QStringList({"2", "50% PHARMA"}));
        QCOMPARE(all.rows.last(), QStringList({"3", "SEARLE"}));
        // A typed % is that character, not any text.
        const QList<CompanyRegister::Company> percent = companies.companies("50%");
        QCOMPARE(percent.size(), 1);
        QCOMPARE(percent.first().name, QString("50% PHARMA"));
        QCOMPARE(companies.companies("ab").size(), 1);
        // listEntry puts the number, padded with spaces, before the name, as used for list
        // entries.
        QCOMPARE(CompanyRegister::listEntry({1, "ABBOTT"}), QString("1        ABBOTT"));

        // items() returns only the stock rows whose cmp is the given company, ordered by code.
        // "10" comes before "20" although it was inserted second. A company with no items gives no
        // rows, and nameOf gives nullopt for a number no company has.
        const GridContent items = companies.items(1);
        QCOMPARE(items.headings, QStringList({"Code", "Name", "Cmp"}));
        QCOMPARE(items.rows, QList<QStringList>({{"10", "ARINAC", "1"}, {"20", "BRUFEN", "1"}}));
        QVERIFY(companies.items(9).rows.isEmpty());
        QCOMPARE(companies.nameOf(3), std::optional<QString>("SEARLE"));
        QCOMPARE(companies.nameOf(9), std::nullopt);
    }

    // Every row here must be refused: no number, a name that trims to two letters, no name, a
    // number past the largest allowed, and a negative number.
    void refusesANumberOrNameItCanNotTake_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("no number") << ""
                                   << "GETZ";
        QTest::newRow("a name of two letters") << "7"
                                               << " AB ";
        QTest::newRow("no name") << "7"
                                 << "";
        QTest::newRow("past the largest number") << "99999999999"
                                                 << "GETZ";
        QTest::newRow("below 0") << "-3"
                                 << "GETZ";
    }
    // A refusal shows the "Invalid" message and leaves the Company table empty.
    void refusesANumberOrNameItCanNotTake() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        TestWorkstation ws;
        ws.createShop();
        QCOMPARE(CompanyRegister(ws.session()).add(number, name), Outcome::Invalid);
        QCOMPARE(ws.prompter().last().text, QString("INVALID ENTRY. CORRECT IT PLEASE."));
        QCOMPARE(ws.prompter().last().title, QString("Invalid"));
        QCOMPARE(companyCount(ws.db()), 0);
    }

    // This test traces add through its three outcomes. A free number is added with its name
    // trimmed and no question asked. A taken number raises a Yes/No question: No leaves the old
    // name, and Yes renames only that number. The final count of 3 shows that a rename adds no
    // row.
    void addsANewNumberAndRenamesTheTypedOne() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        dailysale::addCompany(db, 1, "ABBOTT");
        dailysale::addCompany(db, 2, "GSK");
        CompanyRegister companies(ws.session());
        // The company last looked up is not the one renamed: the number typed says which.
        QCOMPARE(companies.nameOf(1), std::optional<QString>("ABBOTT"));

        QCOMPARE(companies.add("3", "  GETZ PHARMA "), Outcome::Added);
        QCOMPARE(nameOf(db, 3), QString("GETZ PHARMA"));
        QCOMPARE(ws.prompter().count(), 0);

        // The queued answer is what the prompter gives to the next question the register asks.
        ws.prompter().queueAnswer(Answer::No);
        QCOMPARE(companies.add("2", "GLAXO"), Outcome::Declined);
        QCOMPARE(ws.prompter().last().text,
                 QString("Party with code 2 already exists. Do u want to change it?"));
        QCOMPARE(ws.prompter().last().title, QString("Code Exists"));
        QCOMPARE(ws.prompter().last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(nameOf(db, 2), QString("GSK"));

        ws.prompter().queueAnswer(Answer::Yes);
        QCOMPARE(companies.add("2", "GLAXO"), Outcome::Renamed);
        QCOMPARE(nameOf(db, 2), QString("GLAXO"));
        QCOMPARE(nameOf(db, 1), QString("ABBOTT"));
        QCOMPARE(companyCount(db), 3);
    }

    // This test traces remove's four refusals before a deletion. Company 1 has no items, so it is
    // asked about, and No declines. Company 2 has two stock items and is kept with a count of
    // them. Number 4 is held by two rows and is kept. Number 9 does not exist. The last
    // remove("1") queues no answer, yet expects Deleted.
    void deletesOnlyWhatNothingRefersTo() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        dailysale::addCompany(db, 1, "ABBOTT");
        dailysale::addCompany(db, 2, "GSK");
        dailysale::addCompany(db, 4, "SEARLE");
        dailysale::addCompany(db, 4, "SEARLE PAKISTAN");
        addItem(db, "10", "PANADOL", 2);
        addItem(db, "11", "PANADOL CF", 2);
        CompanyRegister companies(ws.session());

        ws.prompter().queueAnswer(Answer::No);
        QCOMPARE(companies.remove("1"), Outcome::Declined);
        QCOMPARE(ws.prompter().last().text,
                 QString("Do  you want to delete the company with code 1"));
        QCOMPARE(ws.prompter().last().title, QString("Delete Company"));
        QCOMPARE(companyCount(db), 4);

        QCOMPARE(companies.remove("2"), Outcome::Kept);
        QCOMPARE(ws.prompter().last().text,
                 QString("The company with code 2 still has 2 items in stock. Move them to "
                         "another company or delete them first."));
        QCOMPARE(companies.remove("4"), Outcome::Kept);
        QVERIFY(ws.prompter().last().text.startsWith("More than one company has code 4."));
        QCOMPARE(companies.remove("9"), Outcome::Kept);
        QCOMPARE(ws.prompter().last().text, QString("There is no company with code 9."));
        QCOMPARE(companyCount(db), 4);

        QCOMPARE(companies.remove("1"), Outcome::Deleted);
        QCOMPARE(companyCount(db), 3);
        QCOMPARE(db.value("select count(*) from Company where SNO=1").toInt(), 0);
    }

    // In old-data mode, add and remove both return Refused. Each shows exactly one "Old Data"
    // message, hence a count of 2. Nothing is written, and reading the list still works.
    void oldDataIsReadOnly() {
        TestWorkstation ws;
        ws.createShop();
        dailysale::addCompany(ws.db(), 1, "ABBOTT");
        ws.session().setOldDataMode(true);
        CompanyRegister companies(ws.session());
        QCOMPARE(companies.add("2", "GLAXO"), Outcome::Refused);
        QCOMPARE(ws.prompter().last().text,
                 QString("You are working in an old Data. You can not make chandges to it"));
        QCOMPARE(ws.prompter().last().title, QString("Old Data"));
        QCOMPARE(companies.remove("1"), Outcome::Refused);
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(companyCount(ws.db()), 1);
        QCOMPARE(companies.companies().size(), 1);
    }
};

// Runs without a widget application, since the register is used here without windows.
QTEST_GUILESS_MAIN(CompanyRegisterTest)
#include "tst_companyregister.moc"
