/*
 * Checks how the settings store reads the info table's valu column by row number as text, number,
 * integer, flag and presence, and how it writes. It also checks the colour packing, the lookup
 * helper's null result on every failure, and the day key. Each test builds its own shop through
 * TestWorkstation::createShop, and rows 41, 5, 62 and 1 come from that shop as created.
 */
#include "TestWorkstation.h"

#include "base/DayKey.h"
#include "data/RecordAccess.h"
#include "data/SettingsStore.h"

#include <QTest>

class SettingsStoreTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives what row 41's valu holds and what each typed read must return. An invalid
    // stored value means the row is deleted rather than updated.
    void typedReads_data() {
        QTest::addColumn<QVariant>("stored"); // invalid: the row is missing
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("flagOn");

        QTest::newRow("on text") << QVariant("1") << "1" << 1.0 << 1 << true;
        QTest::newRow("other number is off") << QVariant("2") << "2" << 2.0 << 2 << false;
        QTest::newRow("empty") << QVariant("") << "" << 0.0 << 0 << false;
        // A null string reads the same as an empty one: empty text, zero and off.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << "" << 0.0 << 0 << false;
        QTest::newRow("non-numeric reads 0") << QVariant("abc") << "abc" << 0.0 << 0 << false;
        // integer rounds half to even, so 12.75 gives 13 but 2.5 gives 2, not 3.
        QTest::newRow("decimal") << QVariant("12.75") << "12.75" << 12.75 << 13 << false;
        QTest::newRow("half goes to even") << QVariant("2.5") << "2.5" << 2.5 << 2 << false;
        // An integer stored value reads back as the text "1", so the flag is on just as for the
        // text "1"; only that on-text turns the flag on, and "2" is off.
        QTest::newRow("stored as integer") << QVariant(1) << "1" << 1.0 << 1 << true;
        QTest::newRow("missing row") << QVariant() << "" << 0.0 << 0 << false;
    }

    void typedReads() {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(int, integer);
        QFETCH(bool, flagOn);

        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // The missing case deletes row 41, so exists must turn false and every read falls back to
        // empty, zero or off.
        if (stored.isValid())
            db.run("update info set valu=? where nbr=41", {stored});
        else
            db.run("delete from info where nbr=41");
        const SettingsStore settings(db);
        QCOMPARE(settings.text(41), text);
        QCOMPARE(settings.number(41), number);
        QCOMPARE(settings.integer(41), integer);
        QCOMPARE(settings.flag(41), flagOn);
        QCOMPARE(settings.exists(41), stored.isValid());
    }

    void flagsNeedTheirOwnOnText() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        // flag with a second argument tests against that on-text instead of the default one. The
        // default does not accept "Y", and "y" does not match "Y", so the comparison is
        // case-sensitive.
        settings.write(5, "Y");
        QVERIFY(settings.flag(5, "Y"));
        QVERIFY(!settings.flag(5));
        settings.write(5, "y");
        QVERIFY(!settings.flag(5, "Y"));
    }

    void writesKeepApostrophesAndSecondText() {
        TestWorkstation ws;
        ws.createShop();
        const SettingsStore settings(ws.db());
        // The text must come back unchanged, apostrophe and semicolon included.
        settings.write(1, "AL-SHIFA'S STORE");
        settings.writeSecondText(2, "Goods once sold; no return's");
        QCOMPARE(settings.text(1), QString("AL-SHIFA'S STORE"));
        QCOMPARE(settings.secondText(2), QString("Goods once sold; no return's"));
    }

    void colourIsBlueGreenRed() {
        // Red goes in the low byte, then green, then blue. So 128 + 128·256 = 32896, and 255·256 +
        // 64·65536 = 4259584; white is 16777215.
        QCOMPARE(SettingsStore::colourValue(128, 128, 0), 32896u);
        QCOMPARE(SettingsStore::colourValue(0, 255, 64), 4259584u);
        QCOMPARE(SettingsStore::colourValue(255, 255, 255), 16777215u);
    }

    void lookupFieldGivesEmptyOnAnyFailure() {
        TestWorkstation ws;
        ws.createShop();
        const Database db = ws.db();
        // Row 62 holds "0" in a fresh shop. A missing row, an unknown table and a malformed
        // condition each give a null QVariant instead of an error.
        QCOMPARE(RecordAccess::lookupField(db, "info", "valu", "nbr=?", {62}).toString(),
                 QString("0"));
        QVERIFY(RecordAccess::lookupField(db, "info", "valu", "nbr=?", {999}).isNull());
        QVERIFY(RecordAccess::lookupField(db, "nosuchtable", "valu", "nbr=1").isNull());
        QVERIFY(RecordAccess::lookupField(db, "info", "valu", "nbr=(").isNull());
        // The aggregate yields no value in a fresh shop, and that null comes back as null too.
        QCOMPARE(RecordAccess::lookupField(db, "Invpar", "max(Invno)", "1=1").isNull(), true);
    }

    void dayKeys_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("key");
        // The key is day, month and year with no padding, so 9 May 2004 gives "952004". 1 November
        // and 11 January of one year both give "1112024", so keys can repeat.
        QTest::newRow("9 May 2004") << QDate(2004, 5, 9) << "952004";
        QTest::newRow("1 November") << QDate(2024, 11, 1) << "1112024";
        QTest::newRow("11 January") << QDate(2024, 1, 11) << "1112024";
        QTest::newRow("31 December") << QDate(2025, 12, 31) << "31122025";
    }

    void dayKeys() {
        QFETCH(QDate, date);
        QFETCH(QString, key);
        QCOMPARE(dayKey(date), key);
    }
};

QTEST_GUILESS_MAIN(SettingsStoreTest)
#include "tst_settingsstore.moc"
