/*
 * Checks how passwords are stored and compared, and what feature locks and the feature check do to
 * the settings and the session. The login password is kept hashed in the machine folder's password
 * file and compared in capitals. The administrator password is kept hashed in settings row 50 and
 * compared either exactly or ignoring case, depending on the caller. Each test starts a
 * workstation, sets passwords through the same change calls the windows use and clears the
 * prompter, so the prompt counts seen afterwards belong to the test alone.
 */
#include "SecurityShop.h"

#include "base/PasswordHash.h"
#include "data/AdministratorPassword.h"
#include "data/LoginPassword.h"
#include "security/FeatureCheck.h"
#include "security/FeatureLocks.h"

#include <QTest>

// Declared as metatypes so they can be QTest data columns; the empty optional stands for a
// cancelled input.
Q_DECLARE_METATYPE(PasswordChange)
Q_DECLARE_METATYPE(Prompter::Icon)
Q_DECLARE_METATYPE(FeatureLock)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Returns the settings text of row nbr, read afresh from the data file.
QString row(TestWorkstation& ws, int nbr) {
    return SettingsStore(ws.db()).text(nbr);
}

// The administrator password as its window would have set it.
void setAdministratorPassword(TestWorkstation& ws, const QString& password) {
    // The old password 1 is what the defaults row holds. A failing QCOMPARE here fails the test
    // but returns only from this helper.
    QCOMPARE(AdministratorPassword(ws.session()).change("1", password, password),
             PasswordChange::Changed);
    ws.prompter().clear();
}

void setLoginPassword(TestWorkstation& ws, const QString& password) {
    // The old password is the empty one of a new installation.
    QCOMPARE(LoginPassword(ws.session()).change("", password, password), PasswordChange::Changed);
    ws.prompter().clear();
}

} // namespace

class PasswordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loginPasswordIsKeptHashedAndComparedInCapitals() {
        TestWorkstation ws;
        startWorkstation(ws);
        // The confirmation may differ in case from the new password.
        QCOMPARE(LoginPassword(ws.session()).change("", "shop9", "SHOP9"), PasswordChange::Changed);
        QCOMPARE(ws.prompter().last().text, QString("PassWord Changed"));
        QCOMPARE(ws.prompter().last().title, QString("Password"));

        const QString line =
            MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalPassword);
        // The first line of the password file is a hash. The password appears nowhere in the file
        // in any case, which upper-casing the whole file before the search shows.
        QVERIFY(PasswordHash::isHash(line));
        QVERIFY(!bytesOf(passwordFile(ws)).toUpper().contains("SHOP9"));
        // The change also updates the session's kept line, which is what matches reads.
        QCOMPARE(ws.session().kept().localPasswordLine, line);
        const LoginPassword login(ws.session());
        // The password matches in any case, but a prefix or the empty answer does not.
        QVERIFY(login.matches("sHoP9"));
        QVERIFY(login.matches("SHOP9"));
        QVERIFY(!login.matches("SHOP"));
        QVERIFY(!login.matches(""));
    }

    void newInstallationHasTheEmptyPassword() {
        TestWorkstation ws;
        startWorkstation(ws);
        // A new installation's file is a single newline, that is, an empty first line.
        QCOMPARE(bytesOf(passwordFile(ws)), QByteArray("\n"));
        const LoginPassword login(ws.session());
        QVERIFY(login.matches(""));
        // A space is not trimmed down to the empty password.
        QVERIFY(!login.matches(" "));
        QVERIFY(!login.matches("1"));
    }

    void olderPlainLineStillComparesInCapitals() {
        TestWorkstation ws;
        startWorkstation(ws);
        // A plain line, as older files hold, is set straight into the kept value, and matches
        // still compares it in capitals.
        ws.session().kept().localPasswordLine = "ABC";
        QVERIFY(LoginPassword(ws.session()).matches("abc"));
        QVERIFY(!LoginPassword(ws.session()).matches("abd"));
    }

    // Each row tries a change after the password has been set to pass1, and gives the outcome, the
    // one prompt shown and its icon.
    void refusedLoginChangesLeaveEverything_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("again");
        QTest::addColumn<PasswordChange>("outcome");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Prompter::Icon>("icon");
        const QString wrongOld = "PassWord is incorrect. Can not change";
        const QString unmatched = "Conferm PassWord is different from New PassWord. write again";
        QTest::newRow("wrong old") << "pass2"
                                   << "new"
                                   << "new" << PasswordChange::WrongOld << wrongOld
                                   << "PassWord Invalid" << Prompter::Icon::Critical;
        QTest::newRow("empty old") << ""
                                   << "new"
                                   << "new" << PasswordChange::WrongOld << wrongOld
                                   << "PassWord Invalid" << Prompter::Icon::Critical;
        QTest::newRow("again differs") << "pass1"
                                       << "new1"
                                       << "new2" << PasswordChange::Unmatched << unmatched
                                       << "PassWord Unmatched" << Prompter::Icon::None;
        // When the old password is wrong and the repeat also differs, the wrong old password is
        // what gets reported.
        QTest::newRow("wrong old and again differs")
            << "x"
            << "new1"
            << "new2" << PasswordChange::WrongOld << wrongOld << "PassWord Invalid"
            << Prompter::Icon::Critical;
    }
    void refusedLoginChangesLeaveEverything() {
        QFETCH(QString, old);
        QFETCH(QString, newPassword);
        QFETCH(QString, again);
        QFETCH(PasswordChange, outcome);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(Prompter::Icon, icon);
        TestWorkstation ws;
        startWorkstation(ws);
        setLoginPassword(ws, "pass1");
        // The file bytes and the kept line are taken after setup, so any change made by the
        // refused call would show.
        const QByteArray file = bytesOf(passwordFile(ws));
        const QString kept = ws.session().kept().localPasswordLine;

        QCOMPARE(LoginPassword(ws.session()).change(old, newPassword, again), outcome);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, title);
        QCOMPARE(ws.prompter().last().icon, icon);
        QCOMPARE(bytesOf(passwordFile(ws)), file);
        QCOMPARE(ws.session().kept().localPasswordLine, kept);
        // pass1 still matches, given in capitals.
        QVERIFY(LoginPassword(ws.session()).matches("PASS1"));
    }

    void changingBackToEmptyWritesAnEmptyLine() {
        TestWorkstation ws;
        startWorkstation(ws);
        setLoginPassword(ws, "pass1");
        // The old password is accepted in another case, and the empty new password writes back the
        // new installation's lone newline.
        QCOMPARE(LoginPassword(ws.session()).change("Pass1", "", ""), PasswordChange::Changed);
        QCOMPARE(bytesOf(passwordFile(ws)), QByteArray("\n"));
        QVERIFY(LoginPassword(ws.session()).matches(""));
    }

    void administratorPasswordIsStoredHashed() {
        TestWorkstation ws;
        startWorkstation(ws);
        QCOMPARE(AdministratorPassword(ws.session()).change("1", "Key7", "Key7"),
                 PasswordChange::Changed);
        QCOMPARE(ws.prompter().last().text, QString("Password changed"));
        QCOMPARE(ws.prompter().last().title, QString("Administrator Password"));
        // Row 50 holds the hash, which contains the password in no case.
        const QString stored = row(ws, 50);
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(!stored.contains("Key7", Qt::CaseInsensitive));
        QCOMPARE(ws.session().kept().adminPassword, stored);

        // Another counter still keeps the value it read at start-up until its window opens.
        TestWorkstation other("COUNTER-2");
        // The second counter shares the shop data, but its kept value is still the old 1, so it
        // does not match until reload reads row 50 again. This shows that matchesExact uses the
        // kept value.
        other.joinShopOf(ws);
        other.session().kept().adminPassword = "1";
        const AdministratorPassword otherAdmin(other.session());
        QVERIFY(!otherAdmin.matchesExact("Key7"));
        QVERIFY(otherAdmin.reload());
        QVERIFY(otherAdmin.matchesExact("Key7"));
    }

    // Administrator changes tried against a password set to Key7. Both the old password and the
    // confirmation are compared with case, unlike the login password.
    void refusedAdministratorChangesLeaveEverything_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<PasswordChange>("outcome");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Prompter::Icon>("icon");
        const QString wrongOld = "Old Password is invalid. Can not log in";
        const QString unmatched = "Confirm Password does not match. Can not proceed";
        QTest::newRow("wrong old")
            << "Key8"
            << "a"
            << "a" << PasswordChange::WrongOld << wrongOld << Prompter::Icon::Critical;
        // The right password given in capitals is refused as wrong.
        QTest::newRow("old in capitals")
            << "KEY7"
            << "a"
            << "a" << PasswordChange::WrongOld << wrongOld << Prompter::Icon::Critical;
        QTest::newRow("confirm differs")
            << "Key7"
            << "New1"
            << "New2" << PasswordChange::Unmatched << unmatched << Prompter::Icon::None;
        // A confirmation that differs only in case is refused as unmatched.
        QTest::newRow("confirm differs in case")
            << "Key7"
            << "New1"
            << "NEW1" << PasswordChange::Unmatched << unmatched << Prompter::Icon::None;
    }
    void refusedAdministratorChangesLeaveEverything() {
        QFETCH(QString, old);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(PasswordChange, outcome);
        QFETCH(QString, text);
        QFETCH(Prompter::Icon, icon);
        TestWorkstation ws;
        startWorkstation(ws);
        setAdministratorPassword(ws, "Key7");
        const QString stored = row(ws, 50);

        QCOMPARE(AdministratorPassword(ws.session()).change(old, newPassword, confirm), outcome);
        // One prompt, titled Invalid for both refusals, and neither row 50 nor the kept value
        // changes.
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, text);
        QCOMPARE(ws.prompter().last().title, QString("Invalid"));
        QCOMPARE(ws.prompter().last().icon, icon);
        QCOMPARE(row(ws, 50), stored);
        QCOMPARE(ws.session().kept().adminPassword, stored);
    }

    // Plain passwords found in row 50, namely the defaults value and one with a space and
    // capitals, are hashed by ensureHashed and still accepted.
    void plainRowIsHashedAtStartAndStillMatches_data() {
        QTest::addColumn<QString>("plain");
        QTest::newRow("defaults row") << "1";
        QTest::newRow("older file") << "Old Pw";
    }
    void plainRowIsHashedAtStartAndStillMatches() {
        QFETCH(QString, plain);
        TestWorkstation ws;
        startWorkstation(ws);
        SettingsStore(ws.db()).write(50, plain);
        const AdministratorPassword admin(ws.session());
        // ensureHashed replaces the plain text in row 50 and in the kept value with its hash.
        QVERIFY(admin.ensureHashed());
        const QString stored = row(ws, 50);
        QVERIFY(PasswordHash::isHash(stored));
        QCOMPARE(ws.session().kept().adminPassword, stored);
        // The plain password matches exactly, and also in lower case when case is ignored; an
        // extra character does not match.
        QVERIFY(admin.matchesExact(plain));
        QVERIFY(admin.matchesIgnoringCase(plain.toLower()));
        QVERIFY(!admin.matchesExact(plain + "x"));

        // A second start keeps the hash it finds.
        QVERIFY(admin.ensureHashed());
        QCOMPARE(row(ws, 50), stored);
    }

    // Each lock with its settings row and caption. Enabling a lock writes 1 to that row and asks
    // for no password.
    void enableLocksItsOwnRowOnly_data() {
        QTest::addColumn<FeatureLock>("lock");
        QTest::addColumn<int>("nbr");
        QTest::addColumn<QString>("caption");
        QTest::newRow("main password") << FeatureLock::MainPassword << 4 << "Main Password";
        QTest::newRow("stock addition") << FeatureLock::StockAddition << 64 << "Stock Addition";
        QTest::newRow("invoice view") << FeatureLock::InvoiceView << 67 << "Invoice View";
        QTest::newRow("cash transaction")
            << FeatureLock::CashTransaction << 69 << "Cash Transaction";
        QTest::newRow("bank transaction")
            << FeatureLock::BankTransaction << 72 << "Bank Transaction";
        QTest::newRow("year report") << FeatureLock::YearReport << 75 << "Year Report";
    }
    void enableLocksItsOwnRowOnly() {
        QFETCH(FeatureLock, lock);
        QFETCH(int, nbr);
        QFETCH(QString, caption);
        TestWorkstation ws;
        startWorkstation(ws);
        SettingsStore settings(ws.db());
        // All lock rows start at 0, so isLocked afterwards reflects this one enable.
        for (const FeatureLock each : allFeatureLocks())
            settings.write(featureLockRow(each), 0);
        QCOMPARE(QString(featureLockCaption(lock)), caption);

        const FeatureLocks locks(ws.session());
        QVERIFY(locks.enable(lock));
        QCOMPARE(row(ws, nbr), QString("1"));
        // Only the enabled lock reads as locked, and every other lock stays unlocked.
        for (const FeatureLock each : allFeatureLocks())
            QCOMPARE(locks.isLocked(each), each == lock);
        QCOMPARE(ws.prompter().count(), 0); // no password asked
    }

    // Features are unlocked with the administrator password, the main password with the
    // login password; both compared in capitals.
    void disable_data() {
        // Rows give the lock, the answer typed into the password prompt, whether the lock comes
        // off, and the message that follows, if any.
        QTest::addColumn<FeatureLock>("lock");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Prompter::Icon>("icon");
        const QString invalid = "Invalid Passward. Can not Disable";
        // Wraps a text as a given answer; an empty optional is a cancelled prompt.
        const auto answer = [](const char* text) { return std::optional<QString>(text); };
        // A feature unlocked with the administrator password in its own case shows no message
        // after the prompt.
        QTest::newRow("feature, same case") << FeatureLock::Ledger << answer("Key7") << true << ""
                                            << "" << Prompter::Icon::None;
        QTest::newRow("feature, other case") << FeatureLock::Ledger << answer("kEY7") << true << ""
                                             << "" << Prompter::Icon::None;
        QTest::newRow("feature, wrong") << FeatureLock::Ledger << answer("Key") << false << invalid
                                        << "Invalid Password" << Prompter::Icon::Information;
        // The login password does not unlock a feature.
        QTest::newRow("feature, login password")
            << FeatureLock::StockView << answer("login") << false << invalid << "Invalid Password"
            << Prompter::Icon::Information;
        QTest::newRow("feature, cancelled")
            << FeatureLock::Ledger << std::optional<QString>() << false << ""
            << "" << Prompter::Icon::None;
        // The main password lock takes the login password, here given in capitals, and confirms
        // with a message.
        QTest::newRow("main, login password in capitals")
            << FeatureLock::MainPassword << answer("LOGIN") << true << "Passward Disabled"
            << "Password Disabled" << Prompter::Icon::None;
        // The administrator password does not unlock the main password lock.
        QTest::newRow("main, administrator password")
            << FeatureLock::MainPassword << answer("Key7") << false << invalid << "Invalid Password"
            << Prompter::Icon::Information;
    }
    void disable() {
        QFETCH(FeatureLock, lock);
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, disabled);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(Prompter::Icon, icon);
        TestWorkstation ws;
        startWorkstation(ws);
        // Both passwords are set so that each row can try the wrong one.
        setAdministratorPassword(ws, "Key7");
        setLoginPassword(ws, "Login");
        const FeatureLocks locks(ws.session());
        // enable does not prompt, so the first recorded call is disable's input prompt.
        QVERIFY(locks.enable(lock));

        // The queued answer is what the input prompt returns.
        ws.prompter().queueInput(answer);
        QCOMPARE(locks.disable(lock), disabled);
        QCOMPARE(locks.isLocked(lock), !disabled);
        // The lock's row ends as 0 when the lock is disabled and stays 1 otherwise.
        QCOMPARE(row(ws, featureLockRow(lock)), QString(disabled ? "0" : "1"));

        const auto& calls = ws.prompter().calls();
        QVERIFY(calls.first().isInput);
        QCOMPARE(calls.first().text, QString("Enter Password please"));
        QCOMPARE(calls.first().title, QString("Old Password"));
        // Only the input prompt when no message is expected; otherwise the input prompt and then
        // the message.
        QCOMPARE(calls.size(), text.isEmpty() ? 1 : 2);
        if (!text.isEmpty()) {
            QCOMPARE(calls.last().text, text);
            QCOMPARE(calls.last().title, title);
            QCOMPARE(calls.last().icon, icon);
        }
    }

    // FeatureCheck compares the administrator password with case, unlike disabling a lock. KEY7 is
    // refused with a critical prompt, and Key7 passes without any prompt.
    void checkWindowPasswordIsCaseSensitive() {
        TestWorkstation ws;
        startWorkstation(ws);
        setAdministratorPassword(ws, "Key7");
        // An empty callback, since this test does not open the feature.
        const FeatureCheck check(ws.session(), "Stock", {});
        QVERIFY(!check.verify("KEY7"));
        QCOMPARE(ws.prompter().last().text, QString("Password invalid. Can not open"));
        QCOMPARE(ws.prompter().last().title, QString("Sorry!"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        ws.prompter().clear();
        QVERIFY(check.verify("Key7"));
        QCOMPARE(ws.prompter().count(), 0);
    }

    // The flags are cleared before the feature opens; flag 1 after it, for most codes.
    void successClearsTheWindowFlags_data() {
        // Each feature code, and whether success clears flag 1 after the feature opens.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("clearsFlagOne");
        QTest::newRow("Stock") << "Stock" << true;
        QTest::newRow("STOCKCHNG") << "STOCKCHNG" << true;
        QTest::newRow("DSALE") << "DSALE" << true;
        QTest::newRow("PROFIT2") << "PROFIT2" << true;
        QTest::newRow("BANK") << "BANK" << false;
        QTest::newRow("add") << "add" << false;
        QTest::newRow("YearRep") << "YearRep" << false;
        QTest::newRow("SALE") << "SALE" << false;
        QTest::newRow("DSALE2") << "dsale2" << false;
    }
    void successClearsTheWindowFlags() {
        QFETCH(QString, code);
        QFETCH(bool, clearsFlagOne);
        TestWorkstation ws;
        Session& session = ws.session();
        // Every window flag starts open, so each flag the check clears shows.
        for (int flag = 0; flag < Session::WindowFlagCount; ++flag)
            session.setWindowOpen(flag, true);

        QStringList opened;
        const FeatureCheck check(session, code, [&](const QString& passed) {
            opened << passed;
            // These flags are cleared before the callback runs, while flag 1 is still open.
            for (const int flag : {0, 2, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15})
                QVERIFY(!session.windowOpen(flag));
            QVERIFY(session.windowOpen(1));
            // Reopening flag 12 inside the callback shows that nothing clears it after the feature
            // opens.
            session.setWindowOpen(12, true); // the feature's window opens
        });
        check.succeed();
        QCOMPARE(opened, QStringList{code});
        // Flag 1 is cleared after the callback for the codes marked true, and left open for the
        // rest.
        QCOMPARE(session.windowOpen(1), !clearsFlagOne);
        // Flags 3, 9 and 10 are not cleared, and flag 12 stays as the callback left it.
        for (const int kept : {3, 9, 10, 12})
            QVERIFY(session.windowOpen(kept));
    }

    // A wrong password leaves every flag as it was and opens nothing. Cancelling then clears flag
    // 1 but not flag 4.
    void wrongPasswordOrCancelOpensNothing() {
        TestWorkstation ws;
        startWorkstation(ws);
        Session& session = ws.session();
        for (int flag = 0; flag < Session::WindowFlagCount; ++flag)
            session.setWindowOpen(flag, true);
        int opened = 0;
        const FeatureCheck check(session, "LGR", [&](const QString&) { ++opened; });
        // 2 is refused as the administrator password.
        QVERIFY(!check.verify("2"));
        for (int flag = 0; flag < Session::WindowFlagCount; ++flag)
            QVERIFY(session.windowOpen(flag));
        check.cancel();
        QCOMPARE(opened, 0);
        QVERIFY(!session.windowOpen(1));
        QVERIFY(session.windowOpen(4));
    }
};

// Runs the tests with a QCoreApplication, since none of them shows a widget.
QTEST_GUILESS_MAIN(PasswordsTest)
#include "tst_passwords.moc"
