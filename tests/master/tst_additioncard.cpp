/*
 * Checks the company, party and area code lists (CodeList) and the customer list (CustomerList)
 * against a freshly created shop database. The lists are tested for saving, refusing bad entries,
 * working out the next code, deleting while other rows still refer to an entry, searching,
 * printing and reporting failed statements. Each test builds its own TestWorkstation, seeds rows
 * with direct SQL through helpers that name tables and columns on their own (placeOf), then calls
 * the list. It then checks the returned result, every prompt the scripted prompter recorded, and
 * the rows left behind. Answers are queued before the call that asks, and prompter().clear()
 * starts a fresh count between phases of one test.
 */
#include "RecordingPrinterPort.h"
#include "RefusedWrites.h"
#include "TestWorkstation.h"

#include "data/DataFile.h"
#include "data/SettingsStore.h"
#include "master/CodeList.h"
#include "master/CustomerList.h"

#include <QTest>
#include <functional>

namespace {

using Icon = Prompter::Icon;
using Buttons = Prompter::Buttons;
using Answer = Prompter::Answer;

// Any text other than "company" or "party" falls through to the area kind, so a misspelt kind in a
// data row quietly tests areas.
CodeListKind kindNamed(const QString& name) {
    if (name == "company")
        return CodeListKind::company();
    if (name == "party")
        return CodeListKind::party();
    return CodeListKind::area();
}

// Where a kind's entries live, spelt out here so that a wrong table in the code shows.
struct Place {
    QString table;
    QString code;
    QString name;
};

// Uses the same fallthrough as kindNamed, so the two stay paired for every data row: party entries
// sit in Topay keyed by Accno, and areas in Terr keyed by Sno with their name in Area.
Place placeOf(const QString& kind) {
    if (kind == "company")
        return {"company", "Sno", "Name"};
    if (kind == "party")
        return {"Topay", "Accno", "Name"};
    return {"Terr", "Sno", "Area"};
}

// Table and column names are pasted into the SQL and only the code is bound, so a Place with a
// wrong name makes the query fail rather than match nothing. Every matching name is returned, so a
// duplicated code would show up as two entries instead of one.
QStringList namesWithCode(const Database& db, const Place& place, long long code) {
    QSqlQuery query = db.run(
        "select " + place.name + " from " + place.table + " where " + place.code + "=?", {code});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// Only the code and name columns are written; the other columns take whatever the schema gives
// them, which the party save test relies on when it reads Amt back.
void addEntry(const Database& db, const Place& place, long long code, const QString& name) {
    db.run("insert into " + place.table + " (" + place.code + "," + place.name + ") values(?,?)",
           {code, name});
}

// City is always "City". Terr is a QVariant so that customerSearch can pass a null one for a
// customer with no area. Balance is 0 unless given.
void addCustomer(const Database& db, long long accno, const QString& name, const QString& address,
                 const QVariant& terr, double balance = 0) {
    db.run("insert into customer (accno,Name,Address,City,Terr,Balance) values(?,?,?,?,?,?)",
           {accno, name, address, "City", terr, balance});
}

// Takes the first column of each row, which holds the code in both grid shapes; value(0) gives an
// empty string for an empty row instead of failing.
QStringList codesOf(const GridContent& grid) {
    QStringList codes;
    for (const QStringList& row : grid.rows)
        codes << row.value(0);
    return codes;
}

// A failed QCOMPARE returns only from this helper, not from the calling test; the test is still
// marked failed. The preselected answer is compared only when the caller passes one.
void checkCall(const ScriptedPrompter::Call& call, const QString& text, const QString& title,
               Icon icon, Buttons buttons = Buttons::Ok, std::optional<Answer> preselected = {}) {
    QCOMPARE(call.text, text);
    QCOMPARE(call.title, title);
    QCOMPARE(call.icon, icon);
    QCOMPARE(call.buttons, buttons);
    if (preselected)
        QCOMPARE(call.preselected, *preselected);
}

// Writes the three settings, under keys 1, 15 and 16, whose text headingBytes expects at the top
// of every printout.
void setShopHeading(const Database& db) {
    const SettingsStore settings(db);
    settings.write(1, "CITY MEDICOS");
    settings.write(15, "Main Road");
    settings.write(16, "Tel 0300");
}

// The expected top of a printout: the control bytes and shop name, a blank line, the two settings
// lines, two blank lines, then the title line. Every line ends with CRLF.
QByteArray headingBytes(const QByteArray& title) {
    return "\x0f\x0e"
           "CITY MEDICOS\r\n"
           "\r\n"
           "\x12Main Road\r\n"
           "Tel 0300\r\n"
           "\r\n"
           "\r\n"
           "\x12" +
           title + "\r\n";
}

// Closes a list printout that has entries; the empty-list rows of listPrintouts expect it to be
// absent.
const QByteArray FiveBlankLines = "\r\n\r\n\r\n\r\n\r\n";

// Answers every question Yes after running `onQuestion`, which stands for what another
// counter does while the question is open.
class HookedPrompter final : public Prompter {
public:
    // Runs only for Yes/No questions and only when set, and it runs before Yes is returned. The
    // remove in referenceAddedWhileAskingStillRefuses therefore sees a row written after its
    // question was put.
    std::function<void()> onQuestion;
    using Prompter::message;
    // Ignores the text, title and preselected answer: every Yes/No question gets Yes, and every
    // other message gets Ok.
    Answer message(const QString&, const QString&, Icon, Buttons buttons, Answer) override {
        if (buttons == Buttons::YesNo && onQuestion)
            onQuestion();
        return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    }
    // Always answers as if the input box were cancelled.
    std::optional<QString> input(const QString&, const QString&, const QString&, bool) override {
        return std::nullopt;
    }
};

} // namespace

// Each slot creates its own TestWorkstation and shop, so no test sees rows left by another.
class AdditionCardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The noun and existsTitle columns are read only by savingAddsThenAsksBeforeRenaming;
    // nextCodeFollowsTheHighest reuses these rows for the kind alone.
    void kinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("noun");
        QTest::addColumn<QString>("existsTitle");
        QTest::newRow("company") << "company"
                                 << "Company"
                                 << "Company Exists";
        QTest::newRow("party") << "party"
                               << "Party"
                               << "Party Exists";
        QTest::newRow("area") << "area"
                              << "Area"
                              << "Area Exists";
    }

    // QTest looks for a _data slot named after each test, so this one forwards to the shared rows.
    void savingAddsThenAsksBeforeRenaming_data() { kinds_data(); }
    void savingAddsThenAsksBeforeRenaming() {
        QFETCH(QString, kind);
        QFETCH(QString, noun);
        QFETCH(QString, existsTitle);
        TestWorkstation ws;
        ws.createShop();
        const Place place = placeOf(kind);
        CodeList list(ws.session(), kindNamed(kind));

        // Code and name are both trimmed before the insert: " 7 " is stored as 7, and only the
        // outer spaces of the name go, while the inner ones stay.
        QCOMPARE(list.save(" 7 ", "  D'Souza & Sons "), CodeList::SaveResult::Added);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), "Record Added", "New Record", Icon::None);
        QCOMPARE(namesWithCode(ws.db(), place, 7), QStringList{"D'Souza & Sons"});
        // A party added through the list also gets an Amt of 0 in Topay.
        if (kind == "party")
            QCOMPARE(ws.db().value("select Amt from Topay where Accno=7").toDouble(), 0.0);

        // The question quotes the name already stored, in capitals, not the new name being saved.
        const QString question =
            noun + " exists with the name D'SOUZA & SONS. Do you want to replace?";
        // The answer is queued before the save that asks; the check below also expects No to be
        // the preselected button.
        ws.prompter().queueAnswer(Answer::No);
        QCOMPARE(list.save("7", "Other"), CodeList::SaveResult::Declined);
        QCOMPARE(ws.prompter().count(), 2);
        checkCall(ws.prompter().last(), question, existsTitle, Icon::Information, Buttons::YesNo,
                  Answer::No);
        QCOMPARE(namesWithCode(ws.db(), place, 7), QStringList{"D'Souza & Sons"});

        ws.prompter().queueAnswer(Answer::Yes);
        // One save that replaces records two prompts, the question and the confirmation, which
        // takes the count from 2 to 4. The saved name is trimmed like an added one.
        QCOMPARE(list.save("7", " Other "), CodeList::SaveResult::Replaced);
        QCOMPARE(ws.prompter().count(), 4);
        // calls() is indexed from 0, so index 2 is the third prompt, the question asked by this
        // save.
        QCOMPARE(ws.prompter().calls()[2].text, question);
        checkCall(ws.prompter().last(), "Record updated ", "Update Record", Icon::None);
        QCOMPARE(namesWithCode(ws.db(), place, 7), QStringList{"Other"});
    }

    // Every row expects exactly one Critical prompt and no write. A blank code or a blank name
    // gets a kind-specific text. Letters, a minus sign or a decimal point all give "Code must be a
    // number", and only a ten-digit code gets the range text.
    void badEntriesAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<CodeList::SaveResult>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        using R = CodeList::SaveResult;
        QTest::newRow("company blank code") << "company"
                                            << "  "
                                            << "Abbott" << R::BadCode << "Company Code is invalid"
                                            << "Code";
        QTest::newRow("party blank code") << "party"
                                          << ""
                                          << "Ali" << R::BadCode << "Party Code is invalid"
                                          << "Code";
        QTest::newRow("area blank name") << "area"
                                         << "4"
                                         << "   " << R::BadName << "Area name is invalid"
                                         << "Name";
        QTest::newRow("company blank name") << "company"
                                            << "4"
                                            << "" << R::BadName << "Company name is invalid"
                                            << "Name";
        QTest::newRow("letters") << "company"
                                 << "A1"
                                 << "Abbott" << R::BadCode << "Code must be a number"
                                 << "Code";
        QTest::newRow("negative") << "area"
                                  << "-3"
                                  << "North" << R::BadCode << "Code must be a number"
                                  << "Code";
        QTest::newRow("decimal") << "party"
                                 << "2.5"
                                 << "Ali" << R::BadCode << "Code must be a number"
                                 << "Code";
        // 1000000000 is one past the largest allowed code, 999999999.
        QTest::newRow("past nine digits")
            << "area"
            << "1000000000"
            << "North" << R::BadCode << "The code must be a whole number from 0 to 999999999."
            << "Code";
    }
    void badEntriesAreRefused() {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(CodeList::SaveResult, result);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestWorkstation ws;
        ws.createShop();
        const Place place = placeOf(kind);
        // Entry 0 is what a code read as a number by mistake would overwrite.
        addEntry(ws.db(), place, 0, "Zero");
        CodeList list(ws.session(), kindNamed(kind));

        // Whether the code or the name is at fault, the refusal comes back as a result and a
        // single prompt.
        QCOMPARE(list.save(code, name), result);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), text, title, Icon::Critical);
        // The count stays at 1, the seeded Zero row, so nothing was inserted for a refused entry.
        QCOMPARE(ws.db().value("select count(*) from " + place.table).toInt(), 1);
        QCOMPARE(namesWithCode(ws.db(), place, 0), QStringList{"Zero"});
    }

    void nextCodeFollowsTheHighest_data() { kinds_data(); }
    // The next code is one past the highest code, not the row count plus one. For codes 12 and 3
    // it gives 13, where the count would give 3; an empty table gives 1. value_or(-1) turns a
    // failed lookup into a visible mismatch.
    void nextCodeFollowsTheHighest() {
        QFETCH(QString, kind);
        TestWorkstation ws;
        ws.createShop();
        CodeList list(ws.session(), kindNamed(kind));
        QCOMPARE(list.nextCode().value_or(-1), 1LL);
        addEntry(ws.db(), placeOf(kind), 12, "B");
        addEntry(ws.db(), placeOf(kind), 3, "A");
        QCOMPARE(list.nextCode().value_or(-1), 13LL);
    }

    // Customers follow the same rule: with accno 40 and 9 present the next code is 41, and with
    // none it is 1.
    void customerNextCode() {
        TestWorkstation ws;
        ws.createShop();
        CustomerList list(ws.session());
        QCOMPARE(list.nextCode().value_or(-1), 1LL);
        addCustomer(ws.db(), 40, "A", "B", 1);
        addCustomer(ws.db(), 9, "C", "D", 1);
        QCOMPARE(list.nextCode().value_or(-1), 41LL);
    }

    // Each row is a raw insert that makes some other table point at code 5. A company is kept
    // either by a stock card line (stcard.cmp) or by a stock item (stock.cmp).
    void deleteIsRefusedWhileReferenced_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("confirmation");
        const QString company = "There are some records attached to the company. Can not delete";
        QTest::newRow("company on a stock card line")
            << "company"
            << "insert into stcard (Nbr,sno,cmp) values(1,1,5)" << company
            << "Are you sure to delete the company?";
        QTest::newRow("company on a stock item")
            << "company"
            << "insert into stock (Itemcode,cmp) values('P1',5)" << company
            << "Are you sure to delete the company?";
        QTest::newRow("area of a customer")
            << "area"
            << "insert into customer (accno,Name,Terr) values(1,'Ali',5)"
            << "There are some Customers attached to the Area. Can not delete"
            << "Are you sure to delete the Area?";
        // The party owes nothing, yet its stock card keeps it.
        QTest::newRow("party on a stock card")
            << "party"
            << "insert into stcard (Nbr,sno,Party) values(1,1,5)"
            << "There are some purchase invoices attached to the Party. Can not delete"
            << "Are you sure to delete the Party?";
    }
    // Runs three phases on one list. Code 5 is referenced, so it is refused without any question.
    // Code 6 is free, so it is asked about and kept on No. It is then asked about again and
    // deleted, with the callback passed to remove recording when it runs.
    void deleteIsRefusedWhileReferenced() {
        QFETCH(QString, kind);
        QFETCH(QString, reference);
        QFETCH(QString, refusal);
        QFETCH(QString, confirmation);
        TestWorkstation ws;
        ws.createShop();
        const Place place = placeOf(kind);
        addEntry(ws.db(), place, 5, "Used");
        addEntry(ws.db(), place, 6, "Unused");
        ws.db().run(reference);
        CodeList list(ws.session(), kindNamed(kind));

        // A referenced entry is refused straight away with a single Critical prompt; no
        // confirmation question comes first.
        QCOMPARE(list.remove("5"), DeleteResult::Referenced);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), refusal, "Delete", Icon::Critical);
        QCOMPARE(namesWithCode(ws.db(), place, 5).size(), 1);

        // Clearing resets the recorded calls, so each phase counts its prompts from zero.
        ws.prompter().clear();
        ws.prompter().queueAnswer(Answer::No);
        QCOMPARE(list.remove("6"), DeleteResult::Declined);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), confirmation, "Delete", Icon::Warning, Buttons::YesNo);
        QCOMPARE(namesWithCode(ws.db(), place, 6).size(), 1);

        ws.prompter().clear();
        // -1 marks that the callback never ran; any other value is the prompt count at the moment
        // it ran.
        int promptsBeforeHook = -1;
        QCOMPARE(list.remove("6", [&] { promptsBeforeHook = ws.prompter().count(); }),
                 DeleteResult::Deleted);
        // A count of 1 shows the callback ran after the confirmation question and before "Record
        // Deleted" was shown.
        QCOMPARE(promptsBeforeHook, 1);
        QCOMPARE(ws.prompter().count(), 2);
        checkCall(ws.prompter().last(), "Record Deleted", "Delete", Icon::Information);
        QVERIFY(namesWithCode(ws.db(), place, 6).isEmpty());
        // Deleting code 6 removes only that row; the referenced code 5 is still there.
        QCOMPARE(namesWithCode(ws.db(), place, 5).size(), 1);
    }

    // A blank code returns Blank with no prompt at all, while text that is not a number returns
    // BadCode with one Critical prompt. The untouched Zero row shows that neither was read as code
    // 0.
    void deleteOfABlankOrNonNumericCode() {
        TestWorkstation ws;
        ws.createShop();
        addEntry(ws.db(), placeOf("company"), 0, "Zero");
        CodeList list(ws.session(), CodeListKind::company());
        QCOMPARE(list.remove("  "), DeleteResult::Blank);
        QCOMPARE(ws.prompter().count(), 0);
        QCOMPARE(list.remove("x"), DeleteResult::BadCode);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), "Code must be a number", "Code", Icon::Critical);
        QCOMPARE(namesWithCode(ws.db(), placeOf("company"), 0), QStringList{"Zero"});
    }

    // Two counters share one data file, and a third session asks the delete question. The second
    // counter adds a reference only while that question is open, and the delete must still be
    // refused.
    void referenceAddedWhileAskingStillRefuses() {
        TestWorkstation first;
        first.createShop();
        addEntry(first.db(), placeOf("company"), 5, "Abbott");
        // Joins the same shop, so rows inserted through second.db() are visible to the other
        // sessions.
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(first);

        // A third session on the same file whose question is answered only after the
        // second counter has saved a stock card line of the company.
        QTemporaryDir home;
        FakeClock clock;
        HookedPrompter prompter;
        Session asking("COUNTER-3", HomeFolders::resolve(home.path()), clock, prompter);
        // The third session opens the very data file the first workstation created.
        QVERIFY(DataFile::open(asking, TestWorkstation::locationOf(first.dataFile())).ok);
        prompter.onQuestion = [&] {
            second.db().run("insert into stcard (Nbr,sno,cmp) values(1,1,5)");
        };
        // The hook inserts the stock card line while the question is open. Referenced, not
        // Deleted, is expected even though every question is answered Yes.
        QCOMPARE(CodeList(asking, CodeListKind::company()).remove("5"), DeleteResult::Referenced);
        // The session is closed before the first workstation's database is checked.
        DataFile::close(asking);
        QCOMPARE(namesWithCode(first.db(), placeOf("company"), 5), QStringList{"Abbott"});
    }

    // The area text is a code, spaces, then a name. Save stores the leading number in Terr and the
    // text after the spaces in City: "12345      Far Side" gives 12345 and "Far Side". The general
    // row shows that code 0 is accepted as an area.
    void customerSaveAddsAndOverwritesKeepingTheBalance_data() {
        QTest::addColumn<QString>("area");
        QTest::addColumn<long long>("terr");
        QTest::addColumn<QString>("city");
        QTest::newRow("listed area") << "3      North" << 3LL << "North";
        QTest::newRow("general") << "0     General" << 0LL << "General";
        QTest::newRow("long code") << "12345      Far Side" << 12345LL << "Far Side";
    }
    void customerSaveAddsAndOverwritesKeepingTheBalance() {
        QFETCH(QString, area);
        QFETCH(long long, terr);
        QFETCH(QString, city);
        TestWorkstation ws;
        ws.createShop();
        CustomerList list(ws.session());
        // Reads the five columns for accno 5 in a fixed order; the list is empty when that
        // customer does not exist.
        const auto row = [&] {
            QSqlQuery query =
                ws.db().run("select Name,Address,City,Terr,Balance from customer where accno=5");
            QVariantList values;
            while (query.next())
                for (int i = 0; i < 5; ++i)
                    values << query.value(i);
            return values;
        };

        // Code, name and address are trimmed, and a new customer starts with a balance of 0.
        QCOMPARE(list.save({" 5 ", " O'Brien Store ", " 12 Mall Rd ", area}),
                 CustomerList::SaveResult::Saved);
        checkCall(ws.prompter().last(), "Recode Saved", "Save", Icon::Information);
        QCOMPARE(row(), (QVariantList{"O'Brien Store", "12 Mall Rd", city, terr, 0.0}));

        // Gives the stored row a balance to check that overwriting keeps it.
        ws.db().run("update customer set Balance=250.5 where accno=5");
        ws.prompter().clear();
        QCOMPARE(list.save({"5", "New Name", "New Road", "7      East"}),
                 CustomerList::SaveResult::Saved);
        QCOMPARE(ws.prompter().count(), 1); // no question before overwriting
        // Name, address, city and area are all replaced, but the balance of 250.5 set above
        // survives the save.
        QCOMPARE(row(), (QVariantList{"New Name", "New Road", "East", 7LL, 250.5}));
    }

    // Blank fields all share the text "Entry is Invalid", but each returns its own result. When
    // both name and address are blank the result is BadName, so the name is checked first.
    void customerBadEntriesAreRefused_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<CustomerList::SaveResult>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        using R = CustomerList::SaveResult;
        QTest::newRow("blank code") << " "
                                    << "Ali"
                                    << "Road" << R::BadCode << "Entry is Invalid"
                                    << "Invalid";
        QTest::newRow("blank name") << "4"
                                    << "  "
                                    << "Road" << R::BadName << "Entry is Invalid"
                                    << "Invalid";
        QTest::newRow("blank address") << "4"
                                       << "Ali"
                                       << "" << R::BadAddress << "Entry is Invalid"
                                       << "Invalid";
        QTest::newRow("blank name and address") << "4"
                                                << ""
                                                << "" << R::BadName << "Entry is Invalid"
                                                << "Invalid";
        QTest::newRow("letters in the code") << "4b"
                                             << "Ali"
                                             << "Road" << R::BadCode << "Code must be a number"
                                             << "Code";
        QTest::newRow("code past nine digits")
            << "12345678901"
            << "Ali"
            << "Road" << R::BadCode << "The code must be a whole number from 0 to 999999999."
            << "Code";
    }
    // The seeded customer 0 must come through unchanged and alone, so a refused code was never
    // read as 0.
    void customerBadEntriesAreRefused() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(CustomerList::SaveResult, result);
        QFETCH(QString, text);
        QFETCH(QString, title);
        TestWorkstation ws;
        ws.createShop();
        addCustomer(ws.db(), 0, "Zero", "Road", 1);
        // The area passed is valid for every row, so only the code, name or address can be at
        // fault.
        QCOMPARE(CustomerList(ws.session()).save({code, name, address, "1      North"}), result);
        QCOMPARE(ws.prompter().count(), 1);
        checkCall(ws.prompter().last(), text, title, Icon::Critical);
        QCOMPARE(ws.db().value("select count(*) from customer").toInt(), 1);
        QCOMPARE(ws.db().value("select Name from customer where accno=0").toString(),
                 QString("Zero"));
    }

    // A customer is kept by an invoice header (invpar) or by an account line (AccDet) that carries
    // its accno.
    void customerDeleteIsRefusedWhileReferenced_data() {
        QTest::addColumn<QString>("reference");
        QTest::newRow("invoice") << "insert into invpar (invno,Accno) values(1,5)";
        QTest::newRow("account line") << "insert into AccDet (accno,nbr,Bal) values(5,1,0)";
    }
    // Follows the same three phases as deleteIsRefusedWhileReferenced, but for customers, and
    // without a callback.
    void customerDeleteIsRefusedWhileReferenced() {
        QFETCH(QString, reference);
        TestWorkstation ws;
        ws.createShop();
        addCustomer(ws.db(), 5, "Used", "Road", 1);
        addCustomer(ws.db(), 6, "Unused", "Road", 1);
        ws.db().run(reference);
        CustomerList list(ws.session());

        QCOMPARE(list.remove("5"), DeleteResult::Referenced);
        checkCall(ws.prompter().last(),
                  "There are some records attached to the customer. Can not delete", "Delete",
                  Icon::Critical);
        QCOMPARE(ws.prompter().count(), 1);

        ws.prompter().clear();
        ws.prompter().queueAnswer(Answer::No);
        QCOMPARE(list.remove("6"), DeleteResult::Declined);
        checkCall(ws.prompter().last(), "Are you sure to delete the customer?", "Delete",
                  Icon::Warning, Buttons::YesNo);

        // This remove of 6 comes with no prompter.clear() and no queued answer, and it is expected
        // to go through.
        QCOMPARE(list.remove("6"), DeleteResult::Deleted);
        checkCall(ws.prompter().last(), "Record Deleted", "Delete", Icon::Information);
        QCOMPARE(ws.db().value("select count(*) from customer where accno=6").toInt(), 0);
        QCOMPARE(ws.db().value("select count(*) from customer where accno=5").toInt(), 1);
    }

    // The seeds are 1 Zafar in area 2, 2 Ali's Corner in area 1, 3 ahmed in area 2 and 4 Pervez
    // with no area. Name order ignores case, so "ahmed" comes before "Ali's". A name search
    // matches the start of the name in any case and takes an apostrophe literally. An empty area
    // search lists only customers that have an area, and an area that is not a number matches
    // nobody.
    void customerSearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CustomerList::SearchBy>("by");
        QTest::addColumn<CustomerList::Order>("order");
        QTest::addColumn<QStringList>("codes");
        using By = CustomerList::SearchBy;
        using O = CustomerList::Order;
        QTest::newRow("everyone by name")
            << "" << By::Name << O::ByName << QStringList{"3", "2", "4", "1"};
        QTest::newRow("everyone by code")
            << "" << By::Name << O::ByCode << QStringList{"1", "2", "3", "4"};
        QTest::newRow("name start, any case")
            << "a" << By::Name << O::ByName << QStringList{"3", "2"};
        QTest::newRow("name with apostrophe")
            << "Ali'" << By::Name << O::ByCode << QStringList{"2"};
        QTest::newRow("any area leaves out none set")
            << "" << By::Area << O::ByName << QStringList{"3", "2", "1"};
        QTest::newRow("one area by code") << "2" << By::Area << O::ByCode << QStringList{"1", "3"};
        QTest::newRow("area that is not a number") << "x" << By::Area << O::ByName << QStringList{};
    }
    void customerSearch() {
        QFETCH(QString, text);
        QFETCH(CustomerList::SearchBy, by);
        QFETCH(CustomerList::Order, order);
        QFETCH(QStringList, codes);
        TestWorkstation ws;
        ws.createShop();
        addCustomer(ws.db(), 1, "Zafar", "Z Road", 2);
        addCustomer(ws.db(), 2, "Ali's Corner", "O Road", 1);
        addCustomer(ws.db(), 3, "ahmed", "A Road", 2);
        addCustomer(ws.db(), 4, "Pervez", "P Road", QVariant());
        const GridContent grid = CustomerList(ws.session()).searchList({text, by, order});
        QCOMPARE(codesOf(grid), codes);
        // Four headings come back whatever the filter, even when no rows match.
        QCOMPARE(grid.headings.size(), 4);
        // Searching never prompts, even for an area text that is not a number.
        QCOMPARE(ws.prompter().count(), 0);
    }

    // The seeds are 2 Beta, 1 alpha and 3 Abbott. Name order ignores case (Abbott, alpha, Beta
    // gives 3, 1, 2), and the name filter matches the start of the name in either case.
    void companySearch_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CodeList::Order>("order");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("all by code") << "" << CodeList::Order::ByCode << QStringList{"1", "2", "3"};
        QTest::newRow("all by name") << "" << CodeList::Order::ByName << QStringList{"3", "1", "2"};
        QTest::newRow("name start by name")
            << "a" << CodeList::Order::ByName << QStringList{"3", "1"};
        QTest::newRow("name start by code")
            << "A" << CodeList::Order::ByCode << QStringList{"1", "3"};
    }
    void companySearch() {
        QFETCH(QString, text);
        QFETCH(CodeList::Order, order);
        QFETCH(QStringList, codes);
        TestWorkstation ws;
        ws.createShop();
        const Place place = placeOf("company");
        addEntry(ws.db(), place, 2, "Beta");
        addEntry(ws.db(), place, 1, "alpha");
        addEntry(ws.db(), place, 3, "Abbott");
        const GridContent grid =
            CodeList(ws.session(), CodeListKind::company()).searchList(text, order);
        QCOMPARE(grid.headings, (QStringList{"SNO", "Name"}));
        QCOMPARE(codesOf(grid), codes);
    }

    // Rule lines are 50 dashes. The code column is 12 characters wide ("3" plus 11 spaces), and
    // entries print in code order, so 3 comes before 12 although 12 was inserted first. An empty
    // company list prints "No Company present" with no rules or trailing lines, while empty party
    // and area lists print only the heading.
    void listPrintouts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("withEntries");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray rule = QByteArray(50, '-') + "\r\n";
        const QByteArray entries = "3           Abbott\r\n"
                                   "12          D'Souza & Sons\r\n";
        QTest::newRow("companies")
            << "company" << true
            << headingBytes("C O M P A N I E S   L I S T") + rule + "CODE        COMPANY NAME\r\n" +
                   rule + entries + rule + FiveBlankLines;
        QTest::newRow("parties") << "party" << true
                                 << headingBytes("P A R T I E S   L I S T") + rule +
                                        "CODE        PARTY NAME\r\n" + rule + entries + rule +
                                        FiveBlankLines;
        QTest::newRow("areas") << "area" << true
                               << headingBytes("A R E A S   L I S T") + rule +
                                      "CODE        AREA NAME\r\n" + rule + entries + rule +
                                      FiveBlankLines;
        QTest::newRow("no company")
            << "company" << false
            << headingBytes("C O M P A N I E S   L I S T") + "No Company present\r\n";
        QTest::newRow("no party") << "party" << false << headingBytes("P A R T I E S   L I S T");
        QTest::newRow("no area") << "area" << false << headingBytes("A R E A S   L I S T");
    }
    void listPrintouts() {
        QFETCH(QString, kind);
        QFETCH(bool, withEntries);
        QFETCH(QByteArray, expected);
        TestWorkstation ws;
        ws.createShop();
        setShopHeading(ws.db());
        if (withEntries) {
            addEntry(ws.db(), placeOf(kind), 12, "D'Souza & Sons");
            addEntry(ws.db(), placeOf(kind), 3, "Abbott");
        }
        RecordingPrinterPort port;
        // print returns true when the printout was handed to the port.
        QVERIFY(CodeList(ws.session(), kindNamed(kind)).print(port));
        QCOMPARE(port.printouts().size(), 1);
        QCOMPARE(port.last(), expected);
        // A successful printout prompts nothing; even an empty list is not reported through the
        // prompter.
        QCOMPARE(ws.prompter().count(), 0);
    }

    // The printout uses the same search as the grid: area 2 in name order, so the customer in area
    // 5 is left out. Rule lines are 76 dashes, the code column is 8 wide, and over-long names and
    // addresses are cut to their columns. The second address, for example, stops after 32
    // characters at "Phase T".
    void customerPrintoutFollowsTheSearchList() {
        TestWorkstation ws;
        ws.createShop();
        setShopHeading(ws.db());
        addCustomer(ws.db(), 7, "Muhammad Abdullah Traders & Sons", "Shop 4, Saddar", 2);
        addCustomer(ws.db(), 12, "O'Neil", "Block 9, Gulshan-e-Iqbal Phase Two Karachi", 2);
        addCustomer(ws.db(), 3, "Other Area", "Road", 5);
        RecordingPrinterPort port;
        const CustomerList::Search search{"2", CustomerList::SearchBy::Area,
                                          CustomerList::Order::ByName};
        QVERIFY(CustomerList(ws.session()).print(search, port));

        const QByteArray rule = QByteArray(76, '-') + "\r\n";
        const QByteArray expected =
            headingBytes("C U S T O M E R S   L I S T") + rule +
            "CODE     NAME                      ADDRESS                          AREA\r\n" + rule +
            // 0        1         2         3         4         5         6         7
            // 12345678901234567890123456789012345678901234567890123456789012345678901234
            "7       Muhammad Abdullah Traders Shop 4, Saddar                   2\r\n"
            "12      O'Neil                    Block 9, Gulshan-e-Iqbal Phase T 2\r\n" +
            rule + FiveBlankLines;
        QCOMPARE(port.last(), expected);
    }

    // When the port fails, its own message is shown under the title "Error" and print returns
    // false. The area printout fails the same way, adding the second prompt.
    void printerThatRefusesIsReported() {
        TestWorkstation ws;
        ws.createShop();
        RecordingPrinterPort port;
        port.failWith("The printer is off line.");
        QVERIFY(!CustomerList(ws.session()).print({}, port));
        checkCall(ws.prompter().last(), "The printer is off line.", "Error", Icon::Critical);
        QVERIFY(!CodeList(ws.session(), CodeListKind::area()).print(port));
        QCOMPARE(ws.prompter().count(), 2);
    }

    // The messages given to refuseWrites are expected back verbatim as the error text. Each failed
    // save shows one Critical prompt, leaves the stored row as it was, and leaves no transaction
    // open.
    void failingStatementIsReportedAndWritesNothing() {
        TestWorkstation ws;
        ws.createShop();
        refuseWrites(ws.db(), "no_areas", "insert", "Terr", "areas are closed");
        refuseWrites(ws.db(), "no_customers", "update", "customer", "customers are closed");
        addCustomer(ws.db(), 5, "Ali", "Road", 1);

        QCOMPARE(CodeList(ws.session(), CodeListKind::area()).save("4", "North"),
                 CodeList::SaveResult::Failed);
        checkCall(ws.prompter().last(), "areas are closed", "Error", Icon::Critical);
        // Customer 5 already exists, so this save is an update of customer, which the second
        // refusal catches.
        QCOMPARE(CustomerList(ws.session()).save({"5", "Changed", "Road", "1      A"}),
                 CustomerList::SaveResult::Failed);
        checkCall(ws.prompter().last(), "customers are closed", "Error", Icon::Critical);
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(ws.db().value("select Name from customer where accno=5").toString(),
                 QString("Ali"));
        QVERIFY(!ws.db().inTransaction());

        // With the company table gone, nextCode's query fails. It returns an empty optional and
        // shows an Error prompt whose text names the table.
        ws.db().run("drop table company");
        QVERIFY(!CodeList(ws.session(), CodeListKind::company()).nextCode());
        QCOMPARE(ws.prompter().last().title, QString("Error"));
        QVERIFY(ws.prompter().last().text.contains("company"));
    }
};

QTEST_GUILESS_MAIN(AdditionCardTest)
#include "tst_additioncard.moc"
