// Loading a saved invoice on the real sheet window: End, the password, the number, Enter.
#include "LoadShop.h"

#include "invoicing/windows/InvoiceSheetWindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

// Drives the real window with keys. The number box, found by its object name, stays shut until the
// admin password is given.
class LoadInvoiceWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends the standard paths the window uses to test folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loadsWithKeys() {
        TestWorkstation ws;
        openSaveShop(ws);
        // The kept admin password is hashed from the known test password, so typing that password
        // can succeed.
        ws.session().kept().adminPassword =
            PasswordHash::make(AdminPassword, ws.session().passwordHashCost());
        // Invoice 40, with two lines, is stored so it can be loaded.
        storeInvoice(ws, 40, 1, {{"B200", 5, 2}, {"S300", 1}}, QDate(2024, 5, 2));
        InvoiceSheetWindow window(ws.session());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* numberBox = window.findChild<QLineEdit*>("loadNumberBox");
        auto* passwordBox = window.findChild<QLineEdit*>("passwordBox");
        QVERIFY(numberBox && passwordBox);
        // Before the password is given, the number box is disabled and shows "End" as a hint.
        QVERIFY(!numberBox->isEnabled());
        QCOMPARE(numberBox->text(), QString("End"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTRY_COMPARE(QApplication::focusWidget(), passwordBox);
        QTest::keyClicks(passwordBox, "wrong");
        QTest::keyClick(passwordBox, Qt::Key_Return);
        // A wrong password is refused; the number box stays shut and the password box keeps focus.
        QCOMPARE(ws.prompter().calls().last().text, QString("Password Invalid"));
        QVERIFY(!numberBox->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), passwordBox);

        passwordBox->clear();
        QTest::keyClicks(passwordBox, AdminPassword);
        QTest::keyClick(passwordBox, Qt::Key_Return);
        QVERIFY(numberBox->isEnabled());
        QTRY_COMPARE(QApplication::focusWidget(), numberBox);
        QCOMPARE(numberBox->text(), QString());
        QTest::keyClicks(numberBox, "40");
        QTest::keyClick(numberBox, Qt::Key_Return);

        // Loading fills two lines and puts the cursor on the empty third row, code2.
        QTRY_COMPARE(QApplication::focusWidget(), window.findChild<QLineEdit*>("code2"));
        QCOMPARE(window.findChild<QLabel*>("rowIndicator")->text(), QString("2 / 2"));
        QCOMPARE(window.findChild<QLineEdit*>("quantity0")->text(), QString("3"));
        QCOMPARE(window.findChild<QLabel*>("invoiceNumberLine")->text(), QString("Invoice No :40"));
        // Once the invoice is loaded, the number box closes again and shows "End".
        QTRY_VERIFY(!numberBox->isEnabled());
        QCOMPARE(numberBox->text(), QString("End"));
    }
};

QTEST_MAIN(LoadInvoiceWindowTest)
#include "tst_loadinvoicewindow.moc"
