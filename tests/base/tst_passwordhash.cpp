#include "base/FakeClock.h"
#include "base/PasswordHash.h"
#include "base/ScriptedPrompter.h"
#include "base/Session.h"

#include <QTest>

namespace {

QString b64OfHex(const QByteArray& hex) {
    return QString::fromLatin1(QByteArray::fromHex(hex).toBase64());
}

} // namespace

class PasswordHashTest : public QObject {
    Q_OBJECT

private:
    // Of "Sh0p-Key", at a low cost: the rules do not depend on it, and the program's cost is
    // deliberately slow.
    QString hashed;

private Q_SLOTS:
    void initTestCase() { hashed = PasswordHash::make("Sh0p-Key", 2); }

    // Stored values built from published PBKDF2-HMAC-SHA256 vectors (RFC 7914, section 11);
    // the capitals parts come from Python's hashlib.pbkdf2_hmac. A hash made by any correct
    // implementation must match, so a fault in the derivation cannot hide behind make().
    void standardVectors_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("password");
        QTest::newRow("passwd, 1 round")
            << "pbkdf2$1$c2FsdA==$" +
                   b64OfHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc") +
                   "$fKSwY/otpdcQPkf37YGfQdmL7yL0syl9G4v0HPzwXfg="
            << "passwd";
        QTest::newRow("Password, 80000 rounds")
            << "pbkdf2$80000$TmFDbA==$" +
                   b64OfHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56") +
                   "$0+GvISPVERhjLrbFjTSoojWwRZAzWI31khLL23kdVPk="
            << "Password";
    }
    void standardVectors() {
        QFETCH(QString, stored);
        QFETCH(QString, password);
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::matchesExact(stored, password));
        QVERIFY(!PasswordHash::matchesExact(stored, password.toUpper()));
        QVERIFY(PasswordHash::matchesIgnoringCase(stored, password.toLower()));
        QVERIFY(!PasswordHash::matchesIgnoringCase(stored, password + "x"));
    }

    // The same case rules for a hash and for a plain value from an older data file.
    void caseRules_data() {
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<bool>("ignoringCase");
        for (const bool plain : {false, true}) {
            const char* kind = plain ? "plain" : "hash";
            QTest::addRow("%s: as stored", kind) << plain << "Sh0p-Key" << true << true;
            QTest::addRow("%s: capitals", kind) << plain << "SH0P-KEY" << false << true;
            QTest::addRow("%s: small letters", kind) << plain << "sh0p-key" << false << true;
            QTest::addRow("%s: one short", kind) << plain << "Sh0p-Ke" << false << false;
            QTest::addRow("%s: trailing space", kind) << plain << "Sh0p-Key " << false << false;
            QTest::addRow("%s: empty", kind) << plain << "" << false << false;
        }
    }
    void caseRules() {
        QFETCH(bool, plain);
        QFETCH(QString, typed);
        QFETCH(bool, exact);
        QFETCH(bool, ignoringCase);
        const QString stored = plain ? QString("Sh0p-Key") : hashed;
        QCOMPARE(PasswordHash::matchesExact(stored, typed), exact);
        QCOMPARE(PasswordHash::matchesIgnoringCase(stored, typed), ignoringCase);
    }

    void hashHidesThePasswordAndIsSalted() {
        const QString again = PasswordHash::make("Sh0p-Key", PasswordHash::Iterations);
        QVERIFY(PasswordHash::isHash(again));
        QVERIFY(again.startsWith("pbkdf2$50000$"));
        QVERIFY(PasswordHash::matchesExact(again, "Sh0p-Key"));
        QVERIFY(again.section('$', 2, 2) != hashed.section('$', 2, 2));
        for (const QString& stored : {hashed, again}) {
            for (const QString& form : {QString("Sh0p-Key"), QString("SH0P-KEY")}) {
                QVERIFY(!stored.contains(form, Qt::CaseInsensitive));
                QVERIFY(!stored.contains(QString::fromLatin1(form.toUtf8().toBase64())));
            }
        }
    }

    // A hash records its own count, so one made at a test session's lower cost verifies like
    // any other; a count below 1 would store a value that is no hash, and is raised to 1.
    void hashRecordsItsCost_data() {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("recorded");
        QTest::newRow("one round") << 1 << 1;
        QTest::newRow("three rounds") << 3 << 3;
        QTest::newRow("zero") << 0 << 1;
        QTest::newRow("negative") << -5 << 1;
    }
    void hashRecordsItsCost() {
        QFETCH(int, asked);
        QFETCH(int, recorded);
        const QString stored = PasswordHash::make("Sh0p-Key", asked);
        QVERIFY(stored.startsWith(QString("pbkdf2$%1$").arg(recorded)));
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::matchesExact(stored, "Sh0p-Key"));
        QVERIFY(!PasswordHash::matchesExact(stored, "Sh0p-Kez"));
        QVERIFY(PasswordHash::matchesIgnoringCase(stored, "sh0p-key"));
        QVERIFY(!stored.contains("Sh0p-Key", Qt::CaseInsensitive));
    }

    // Only tests lower the cost: a session starts at the program's.
    void sessionsHashAtTheProgramsCost() {
        FakeClock clock;
        ScriptedPrompter prompter;
        const Session session("COUNTER-1", HomeFolders("/nowhere", "/nowhere/Machine"), clock,
                              prompter);
        QCOMPARE(session.passwordHashCost(), PasswordHash::Iterations);
    }

    // A damaged or tampered row is no hash: it compares as the plain text it is, and a huge
    // round count cannot stall the counter.
    void malformedHashesAreNoHashes_data() {
        QTest::addColumn<QString>("stored");
        const QString salt = "c2FsdA==";
        const QString digest = b64OfHex(QByteArray(32, 'a').toHex());
        QTest::newRow("plain") << "1";
        QTest::newRow("empty") << "";
        QTest::newRow("four parts") << "pbkdf2$1$" + salt + "$" + digest;
        QTest::newRow("other scheme") << "bcrypt$1$" + salt + "$" + digest + "$" + digest;
        QTest::newRow("zero rounds") << "pbkdf2$0$" + salt + "$" + digest + "$" + digest;
        QTest::newRow("huge rounds") << "pbkdf2$2000000000$" + salt + "$" + digest + "$" + digest;
        QTest::newRow("no salt") << "pbkdf2$1$$" + digest + "$" + digest;
        QTest::newRow("short digest") << "pbkdf2$1$" + salt + "$" + salt + "$" + digest;
        QTest::newRow("bad base64") << "pbkdf2$1$" + salt + "$" + digest + "$!!!!";
    }
    void malformedHashesAreNoHashes() {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::matchesExact(stored, stored));
        QVERIFY(PasswordHash::matchesIgnoringCase(stored, stored.toLower()));
        QVERIFY(!PasswordHash::matchesExact(stored, stored + "x"));
    }
};

QTEST_GUILESS_MAIN(PasswordHashTest)
#include "tst_passwordhash.moc"
