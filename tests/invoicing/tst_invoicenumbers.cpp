// Invoice numbers between two workstations on one data file.
#include "SaveShop.h"

#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoiceSaveFlow.h"

#include <QTest>

class InvoiceNumbersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workstationsReserveDifferentNumbers() {
        TestWorkstation first("COUNTER-1");
        openSaveShop(first);
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(first);
        InvoiceNumbers firstNumbers(first.session());
        InvoiceNumbers secondNumbers(second.session());

        const long long one = firstNumbers.reserve();
        const long long two = secondNumbers.reserve();
        QCOMPARE(one, 1);
        QCOMPARE(two, 2);
        // A number is kept while no invoice carries it.
        QCOMPARE(firstNumbers.reserve(), one);
        QCOMPARE(firstNumbers.check(one), one);
        QCOMPARE(secondNumbers.check(two), two);

        // Saving with it uses it up: the next one passes the other's reservation.
        InvoiceSaveFlow saving(first.session());
        InvoiceSheet sheet(first.session());
        sheet.setNumberReservation(&firstNumbers);
        sheet.reserveInvoiceNumber();
        chooseCounterSale(sheet);
        typeLine(sheet, "S300", 1);
        QVERIFY(saving.save(sheet, false));
        QCOMPARE(firstNumbers.reserve(), 3);
        QCOMPARE(numberOf(first, "select count(*) from NWLog"), 2.0);
    }

    // Both took one number: the workstation registered later moves on, the first keeps it.
    void numberCheckMovesTheLaterWorkstation() {
        TestWorkstation first("COUNTER-1");
        openSaveShop(first);
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(first);
        InvoiceNumbers firstNumbers(first.session());
        InvoiceNumbers secondNumbers(second.session());
        const long long taken = firstNumbers.reserve();
        secondNumbers.reserve();
        first.db().run("update NWLog set InvNo=? where compN='[ COUNTER-2 ]'", {taken});

        QCOMPARE(firstNumbers.check(taken), taken);
        QCOMPARE(secondNumbers.check(taken), taken + 1);

        QCOMPARE(column(first, "select compN || '=' || InvNo from NWLog order by SNO"),
                 (QStringList{QString("[ COUNTER-1 ]=%1").arg(taken),
                              QString("[ COUNTER-2 ]=%1").arg(taken + 1)}));
    }
};

QTEST_GUILESS_MAIN(InvoiceNumbersTest)
#include "tst_invoicenumbers.moc"
