// "Execute": a typed statement runs as typed, whole or not at all, and only for the
// administrator.
#include "TestWorkstation.h"

#include "data/AdministratorPassword.h"
#include "data/TypedStatement.h"

#include <QTest>

namespace {

// A shop of three areas whose administrator password is "Key7".
void openShop(TestWorkstation& ws) {
    // sno 1 to 3 give the order that areas() and Untouched rely on.
    ws.createShop();
    const Database db = ws.db();
    for (const auto& [sno, area] : {std::pair{1, "NORTH"}, {2, "SOUTH"}, {3, "EAST"}})
        db.run("insert into Terr (sno, Area) values (?, ?)", {sno, area});
    const AdministratorPassword administrator(ws.session());
    // reload must succeed before change; the current password is given as "1" and the new one
    // twice.
    QVERIFY(administrator.reload());
    QCOMPARE(administrator.change("1", "Key7", "Key7"), PasswordChange::Changed);
    // Clears the calls recorded so far, so each test counts only the prompts of its own execute.
    ws.prompter().clear();
}

QStringList areas(TestWorkstation& ws) {
    QStringList names;
    // Ordered by sno so the lists compare in a fixed order.
    for (const QVariantList& row : ws.db().rows("select Area from Terr order by sno"))
        names << row.value(0).toString();
    return names;
}

// The areas exactly as openShop leaves them.
const QStringList Untouched{"NORTH", "SOUTH", "EAST"};

} // namespace

class TypedStatementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theStatementRunsAfterThePassword() {
        TestWorkstation ws;
        openShop(ws);
        // The queued answer meets the password prompt that comes before anything runs.
        ws.prompter().queueInput(QString("Key7"));
        const auto outcome =
            TypedStatement(ws.session()).execute("update Terr set Area = 'WEST' where sno >= 2");
        QVERIFY(outcome.ran);
        QCOMPARE(outcome.rowsChanged, 2);
        QCOMPARE(areas(ws), QStringList({"NORTH", "WEST", "WEST"}));
        // Two prompts: the password input, then the result message.
        QCOMPARE(ws.prompter().count(), 2);
        QVERIFY(ws.prompter().calls()[0].isInput);
        QCOMPARE(ws.prompter().last().text, QString("Task Completed\n2 row(s) changed."));
        QCOMPARE(ws.prompter().last().title, QString("Execute"));
    }

    // Its parts run in one transaction, the rows they change counted together.
    void partsRunTogether() {
        TestWorkstation ws;
        openShop(ws);
        ws.prompter().queueInput(QString("Key7"));
        // The delete and the insert change one row each and the select changes none, giving 2. The
        // semicolon inside 'A;B' does not split, and the blank part after the last semicolon is
        // dropped.
        const auto outcome = TypedStatement(ws.session())
                                 .execute("delete from Terr where sno = 3;\n"
                                          "insert into Terr (sno, Area) values (4, 'A;B');"
                                          " select count(*) from Terr; ");
        QVERIFY(outcome.ran);
        QCOMPARE(outcome.rowsChanged, 2);
        QCOMPARE(areas(ws), QStringList({"NORTH", "SOUTH", "A;B"}));
    }

    void aFailingPartLeavesNothingWritten_data() {
        QTest::addColumn<QString>("typed");
        // The first part alone would rename all three areas, yet none may stay renamed.
        QTest::newRow("the second part fails")
            << "update Terr set Area = 'WEST'; update NoSuchTable set x = 1";
        QTest::newRow("the last of three fails")
            << "delete from Terr where sno = 1; insert into Terr (sno, Area) values (5, 'X'); "
               "insert into Terr (sno, NoSuchColumn) values (6, 'Y')";
        // A single part that the engine cannot parse.
        QTest::newRow("as typed: not a statement") << "Update table";
    }
    void aFailingPartLeavesNothingWritten() {
        QFETCH(QString, typed);
        TestWorkstation ws;
        openShop(ws);
        ws.prompter().queueInput(QString("Key7"));
        const auto outcome = TypedStatement(ws.session()).execute(typed);
        QVERIFY(!outcome.ran);
        QCOMPARE(areas(ws), Untouched);
        // The password input and then one error message; no result message is shown.
        QCOMPARE(ws.prompter().count(), 2);
        const ScriptedPrompter::Call said = ws.prompter().last();
        // The engine's description and its number.
        QVERIFY2(said.text.endsWith(" : 1"), qPrintable(said.text));
        QVERIFY(said.text.size() > 4);
        QCOMPARE(said.title, QString("Execute"));
        QCOMPARE(said.icon, Prompter::Icon::Critical);
        // The connection is left usable for the next command.
        ws.prompter().queueInput(QString("Key7"));
        // A second statement run right after the failed one shows the first left no transaction
        // open.
        QVERIFY(
            TypedStatement(ws.session()).execute("update Terr set Area = 'W' where sno = 1").ran);
    }

    void nothingRunsWithoutThePassword_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<int>("prompts");
        // Differs from "Key7" only in case, so the password check must tell the two apart.
        QTest::newRow("wrong") << std::optional<QString>("key7") << 2;
        // An empty optional cancels the input, and nothing else is shown after it.
        QTest::newRow("cancelled") << std::optional<QString>() << 1;
    }
    void nothingRunsWithoutThePassword() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(int, prompts);
        TestWorkstation ws;
        openShop(ws);
        ws.prompter().queueInput(answer);
        QVERIFY(!TypedStatement(ws.session()).execute("delete from Terr").ran);
        QCOMPARE(areas(ws), Untouched);
        QCOMPARE(ws.prompter().count(), prompts);
        if (prompts == 2)
            QCOMPARE(ws.prompter().last().text, QString("Password invalid. Can not execute"));
    }

    void refusedBeforeThePassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("oldData");
        QTest::addColumn<QString>("said");
        QTest::newRow("old data") << "delete from Terr" << true
                                  << "You are working in an old Data. You can not make chandges "
                                     "to it";
        QTest::newRow("nothing typed") << " ;  " << false << "Type the statement to execute first.";
        // The commit is caught although the part before it is valid. The last part would fail, yet
        // it is never reached, since refusal comes before the password.
        QTest::newRow("a commit of its own")
            << "delete from Terr; commit; insert into Nothing values (1)" << false
            << "The statement runs as one task: it can not begin, commit or roll back a "
               "transaction of its own.";
    }
    void refusedBeforeThePassword() {
        QFETCH(QString, typed);
        QFETCH(bool, oldData);
        QFETCH(QString, said);
        TestWorkstation ws;
        openShop(ws);
        ws.session().setOldDataMode(oldData);
        QVERIFY(!TypedStatement(ws.session()).execute(typed).ran);
        // Exactly one prompt, and not an input, so the password is never asked.
        QCOMPARE(ws.prompter().count(), 1);
        QVERIFY(!ws.prompter().last().isInput);
        QCOMPARE(ws.prompter().last().text, said);
        QCOMPARE(areas(ws), Untouched);
    }

    void partsSplitOnlyBetweenStatements_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("one") << "update Terr set Area='X'"
                             << QStringList{"update Terr set Area='X'"};
        QTest::newRow("a semicolon in a text")
            << "update Terr set Area='A;B'; delete from Terr"
            << QStringList{"update Terr set Area='A;B'", "delete from Terr"};
        QTest::newRow("a doubled quote")
            << "insert into Terr values (1, 'It''s; here')"
            << QStringList{"insert into Terr values (1, 'It''s; here')"};
        QTest::newRow("brackets and double quotes")
            << "select [a;b], \"c;d\" from t;select 1"
            << QStringList{"select [a;b], \"c;d\" from t", "select 1"};
        // A line comment runs to its end and hides its semicolon, and a block comment is dropped.
        // Each part is trimmed, so "delete from t" and "select 2" are left.
        QTest::newRow("comments") << "delete from t -- gone; really\n; /* ; */ select 2;"
                                  << QStringList{"delete from t", "select 2"};
        // Only blank parts give an empty list, which execute refuses as nothing typed.
        QTest::newRow("blank parts") << " ; ;\n" << QStringList{};
    }
    void partsSplitOnlyBetweenStatements() {
        QFETCH(QString, typed);
        QFETCH(QStringList, parts);
        QCOMPARE(TypedStatement::parts(typed), parts);
    }
};

QTEST_MAIN(TypedStatementTest)
#include "tst_typedstatement.moc"
