// The look-ups that every save and every typed key run read an index, not the whole table,
// on either engine; and what they find stays what the shop keeper expects.
#include "InvoiceShop.h"
#include "QueryPlan.h"

#include "data/NamePrefix.h"
#include "invoicing/CustomerChoice.h"
#include "invoicing/StockValue.h"

#include <QTest>

class IndexedLookupsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readAnIndex_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("the save's stock row")
            << "assets" << StockValue::stockRowsStatement() << QVariantList{};
        // Nothing typed lists every customer: no index is needed there.
        for (const QString& typed : {QString("ab"), QString("12"), QString("@")})
            QTest::newRow(qPrintable("account box: '" + typed + "'"))
                << "customer" << CustomerChoice::findStatement(typed)
                << (NamePrefix(typed).values() << 12);
    }
    void readAnIndex() {
        QFETCH(QString, table);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        TestWorkstation ws;
        openShop(ws);
        const QStringList plan = queryPlan(ws.session(), sql, params);
        QVERIFY2(!planScans(plan, table), qPrintable(plan.join(" | ")));
    }

    // Found by the first letters of the name whatever their case, or by the number; what is
    // typed is taken as it stands.
    void findsCustomers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<long long>>("found");
        QTest::newRow("prefix, any case") << "ra" << QList<long long>{3, 2, 4};
        QTest::newRow("longer prefix") << "RAM" << QList<long long>{2, 4};
        QTest::newRow("number, and a name of its digit") << "5" << QList<long long>{7, 5};
        QTest::newRow("number and a name") << "1" << QList<long long>{6, 1};
        QTest::newRow("percent is a character") << "50%" << QList<long long>{7};
        QTest::newRow("underscore is a character") << "R_" << QList<long long>{};
        QTest::newRow("before the capitals") << "@" << QList<long long>{8};
        QTest::newRow("last letter") << "z" << QList<long long>{9};
        QTest::newRow("beyond ASCII") << QString::fromUtf8("é") << QList<long long>{10};
        QTest::newRow("nothing typed") << "" << QList<long long>{6, 7, 8, 11, 1, 3, 2, 4, 5, 9, 10};
    }
    void findsCustomers() {
        QFETCH(QString, typed);
        QFETCH(QList<long long>, found);
        TestWorkstation ws;
        openShop(ws);
        const Database db = ws.db();
        addCustomer(db, 1, "KUMAR");
        addCustomer(db, 2, "RAMESH");
        addCustomer(db, 3, "Rajan");
        addCustomer(db, 4, "ramu");
        addCustomer(db, 5, "SURESH");
        addCustomer(db, 6, "1ST STORE");
        addCustomer(db, 7, "50% CLUB");
        addCustomer(db, 8, "@HOME");
        addCustomer(db, 9, "ZEBRA");
        addCustomer(db, 10, QString::fromUtf8("éCOLE"));
        addCustomer(db, 11, "[SPARE]");
        QList<long long> accounts;
        for (const CustomerRecord& customer : CustomerChoice(db).find(typed))
            accounts << customer.accno;
        QCOMPARE(accounts, found);
    }
};

QTEST_GUILESS_MAIN(IndexedLookupsTest)
#include "tst_indexedlookups.moc"
