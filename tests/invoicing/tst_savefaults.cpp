#include "SaveShop.h"

#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>

// A save that breaks at any one of its statements leaves the data file exactly as it was
// and the invoice unsaved on the sheet; past the last statement the same save goes through.
class SaveFaultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyStatementCanFail_data() {
        QTest::addColumn<long long>("account");
        QTest::addColumn<QString>("accountsMode");
        QTest::newRow("counter sale") << 1LL << "0";
        QTest::newRow("account sale on debit") << 7LL << "2";
        QTest::newRow("account sale on credit") << 7LL << "1";
    }

    void everyStatementCanFail() {
        QFETCH(long long, account);
        QFETCH(QString, accountsMode);

        int refused = 0;
        for (int statement = 1; statement < 500; ++statement) {
            TestWorkstation ws;
            openSaveShop(ws);
            setOption(ws, 63, accountsMode);
            const QStringList before = everythingSaved(ws);
            InvoiceSaveFlow saving(ws.session());
            InvoiceSheet sheet(ws.session());
            sheet.setSaving(&saving);
            if (account == 1)
                chooseCounterSale(sheet);
            else
                chooseAccount(sheet, account);
            typeLine(sheet, "P100", 5);
            typeLine(sheet, "B200", 2);
            const auto [saved, reached] = saveFailingAt(ws, saving, sheet, statement);
            if (!reached) {
                // Past the save's last statement: it goes through as usual.
                QVERIFY(saved);
                QCOMPARE(numberOf(ws, "select count(*) from invpar"), 1.0);
                QVERIFY(refused > 10);
                return;
            }
            if (saved)
                continue; // a lookup that tolerates a failed read
            ++refused;
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!sheet.saved(), qPrintable(where));
            QCOMPARE(sheet.lineCount(), 2);
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().title, QString("ErrorInformation"));
            QVERIFY2(everythingSaved(ws) == before, qPrintable(where));
        }
        QFAIL("the save never got through");
    }
};

QTEST_GUILESS_MAIN(SaveFaultsTest)
#include "tst_savefaults.moc"
