// The bill payment dialog over the main window, opened with a bill as the pending bills list
// opens it, worked with keys: the password, the amount, "&OK" and another payment.
#include "BillShop.h"
#include "ShopScreen.h"
#include "WidgetLookup.h"

#include "accounts/windows/BillPaymentWindow.h"
#include "data/LoginPassword.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>

using namespace CreditDebtShop;
using namespace BillShop;

namespace {

// Sends the key to whichever widget has focus at that moment, so each press follows the focus
// moves the dialog makes after Enter.
void press(int key) {
    QTest::keyClick(focused(), Qt::Key(key));
}

// Collects the text of every label under the window at any depth, so the captions can be checked
// without knowing the labels' object names.
QStringList captions(QWidget& window) {
    QStringList found;
    for (const QLabel* label : window.findChildren<QLabel*>())
        found << label->text();
    return found;
}

// The shop with the login password "shop9", on the screen.
std::unique_ptr<MainWindow> openPasswordShop(TestWorkstation& ws) {
    openBillShop(ws);
    // Changing from an empty old password must report Changed; any other result stops the whole
    // run, since every password check below depends on "shop9".
    if (LoginPassword(ws.session()).change("", "shop9", "shop9") != PasswordChange::Changed)
        qFatal("The login password could not be set");
    auto main = openShopScreen(ws);
    // Clears the messages said while opening the shop, so the prompter counts below start from
    // zero.
    ws.prompter().clear();
    return main;
}

} // namespace

class BillPaymentWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void aPaymentTypedByKeys() {
        TestWorkstation ws;
        const auto main = openPasswordShop(ws);
        BillPaymentWindow window(ws.session(), AhmedBill, main.get());
        // The spy counts each paymentPosted signal; one is expected for every accepted payment and
        // none for a refused one.
        QSignalSpy posted(&window, &BillPaymentWindow::paymentPosted);
        window.open();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QCOMPARE(window.windowTitle(), QString("Customer Payments"));
        QVERIFY(window.isModal());
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(window.width() < 1366 && window.height() < 768);
        for (const char* caption : {"Account No", "Name", "Invoice No", "Bill Total", "Received",
                                    "Pass Word", "Current Submission"})
            QVERIFY2(captions(window).contains(caption), caption);
        QCOMPARE(box(window, "accountNumber")->text(), QString("7"));
        QCOMPARE(box(window, "name")->text(), QString("AHMED"));
        QCOMPARE(box(window, "invoiceNumber")->text(), QString("15"));
        QCOMPARE(box(window, "billTotal")->text(), QString("1000.00"));
        QCOMPARE(box(window, "received")->text(), QString("400.00"));
        QLineEdit* password = box(window, "password");
        QLineEdit* submission = box(window, "submission");
        // The amount box starts at 0.00 and stays disabled until the password is accepted.
        QCOMPARE(submission->text(), QString("0.00"));
        QVERIFY(!submission->isEnabled());
        QTRY_COMPARE(focused(), password);

        // A wrong password: said, kept selected, the amount stays shut and nothing is taken.
        typeEnter("shop8");
        // The password box masks its input with one mask character for each typed character, so
        // five typed characters show as five.
        QCOMPARE(password->displayText(), QString("00000"));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Invalid PassWord"));
        QCOMPARE(focused(), password);
        // The wrong text stays selected, so the next typing replaces it instead of appending.
        QCOMPARE(password->selectedText(), QString("shop8"));
        QVERIFY(!submission->isEnabled());
        QCOMPARE(posted.count(), 0);

        // Upper case is accepted for the password "shop9".
        typeEnter("SHOP9");
        QVERIFY(submission->isEnabled());
        // 600.00 is the balance left on the bill, 1000.00 less 400.00 received, offered already
        // selected so that typing replaces it.
        QCOMPARE(submission->text(), QString("600.00"));
        QCOMPARE(focused(), submission);
        QCOMPARE(submission->selectedText(), QString("600.00"));

        // The box drops the letter, leaving 700, which is more than the 600 balance, so it is
        // refused with a message and focus stays on the amount.
        typeEnter("7x00");
        QCOMPARE(submission->text(), QString("700"));
        QCOMPARE(ws.prompter().last().text, QString("Received amount exceeding the balance"));
        QCOMPARE(focused(), submission);
        // 250 fits the balance, so focus moves on to &OK and Return there posts it.
        typeEnter("250");
        QCOMPARE(focused(), button(window, "&OK"));
        press(Qt::Key_Return);

        // The count is still two: a successful posting says nothing.
        QCOMPARE(ws.prompter().count(), 2);
        QCOMPARE(posted.count(), 1);
        // Received rises 400 + 250 = 650, and the amount box resets to 0 with focus back on it,
        // ready for another payment.
        QCOMPARE(box(window, "received")->text(), QString("650.00"));
        QCOMPARE(submission->text(), QString("0"));
        QCOMPARE(focused(), submission);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=15"), 650.0);
        // The invoice's received figure and the customer's balance are both written to the
        // database by the posting.
        QCOMPARE(numberOf(ws, "select Balance from customer where accno=7"), 750.0);

        // Another payment while the window stays open, against what is left.
        typeEnter("350");
        // 350 is exactly what is left, 1000 − 650, so it is accepted and received reaches the bill
        // total.
        press(Qt::Key_Return);
        QCOMPARE(posted.count(), 2);
        QCOMPARE(box(window, "received")->text(), QString("1000.00"));
        QCOMPARE(ws.prompter().count(), 2);

        button(window, "&Cancel")->click();
        QVERIFY(!window.isVisible());
        // Cancel closes the dialog as rejected even after payments were posted.
        QCOMPARE(window.result(), int(QDialog::Rejected));
    }

    // As the bills list opens it: modal, waiting until it closes.
    void aCounterSaleBillInAModalRun() {
        TestWorkstation ws;
        const auto main = openPasswordShop(ws);
        BillPaymentWindow window(ws.session(), CounterBill, main.get());
        int posted = 0;
        connect(&window, &BillPaymentWindow::paymentPosted, this, [&posted] { ++posted; });
        // A zero timer fires once exec has started its event loop; if the dialog never becomes
        // active it is rejected, so exec returns instead of waiting forever.
        QTimer::singleShot(0, &window, [&window] {
            if (!QTest::qWaitFor([&window] { return window.isActiveWindow(); })) {
                window.reject();
                return;
            }
            typeEnter("shop9");
            // Entering nothing keeps the amount the dialog offered, Return then presses &OK, and
            // Escape closes the dialog.
            typeEnter("");
            press(Qt::Key_Return);
            press(Qt::Key_Escape);
        });
        // Escape ends the modal run as Rejected, though one payment was posted.
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QCOMPARE(posted, 1);
        QCOMPARE(numberOf(ws, "select Rec from invpar where invno=16"), 500.0);
        // Paying this bill writes no cash-in-hand row and says nothing.
        QCOMPARE(numberOf(ws, "select count(*) from CashinHand"), 0.0);
        QCOMPARE(ws.prompter().count(), 0);
    }
};

QTEST_MAIN(BillPaymentWindowTest)
#include "tst_billpaymentwindow.moc"
