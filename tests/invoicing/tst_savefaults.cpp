#include "SaveShop.h"

#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>
#include <memory>
#include <optional>

namespace {

// A sheet whose save failed and left the file as it was is saved again at the next fault,
// as the shop keeper would; a fresh one is typed only after a save that went through.
struct TypedSale {
    TestWorkstation ws;
    QStringList before;
    // Made once the shop is open, as the sheet reads its settings.
    std::optional<InvoiceSaveFlow> saving;
    std::optional<InvoiceSheet> sheet;

    TypedSale(long long account, const QString& accountsMode) {
        openSaveShop(ws);
        setOption(ws, 63, accountsMode);
        before = everythingSaved(ws);
        saving.emplace(ws.session());
        sheet.emplace(ws.session());
        sheet->setSaving(&*saving);
        if (account == 1)
            chooseCounterSale(*sheet);
        else
            chooseAccount(*sheet, account);
        typeLine(*sheet, "P100", 5);
        typeLine(*sheet, "B200", 2);
    }
};

} // namespace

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
        std::unique_ptr<TypedSale> sale;
        for (int statement = 1; statement < 500; ++statement) {
            if (!sale)
                sale = std::make_unique<TypedSale>(account, accountsMode);
            TestWorkstation& ws = sale->ws;
            const auto [saved, reached] = saveFailingAt(ws, *sale->saving, *sale->sheet, statement);
            if (!reached) {
                // Past the save's last statement: it goes through as usual.
                QVERIFY(saved);
                QCOMPARE(numberOf(ws, "select count(*) from invpar"), 1.0);
                QVERIFY(refused > 10);
                return;
            }
            if (saved) {
                sale.reset(); // a lookup that tolerates a failed read
                continue;
            }
            ++refused;
            const QString where = QString("statement %1").arg(statement);
            QVERIFY2(!sale->sheet->saved(), qPrintable(where));
            QCOMPARE(sale->sheet->lineCount(), 2);
            QCOMPARE(ws.prompter().count(), 1);
            QCOMPARE(ws.prompter().last().title, QString("ErrorInformation"));
            QVERIFY2(everythingSaved(ws) == sale->before, qPrintable(where));
        }
        QFAIL("the save never got through");
    }
};

QTEST_GUILESS_MAIN(SaveFaultsTest)
#include "tst_savefaults.moc"
