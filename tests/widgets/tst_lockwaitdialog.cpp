// The window that shows a save waiting for another counter: unseen for a short wait, shown
// with Cancel for a long one, gone once the waiting stops.
#include "widgets/LockWaitDialog.h"

#include <QApplication>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>

class LockWaitDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsALongWaitAndGivesItUpOnCancel() {
        QWidget window;
        window.show();
        LockWaitDialog wait(&window, "/shop/Voz.db");
        const auto shown = [&] {
            auto* dialog = window.findChild<QProgressDialog*>();
            return dialog && dialog->isVisible() ? dialog : nullptr;
        };

        QVERIFY(wait.keepWaiting(10));
        QVERIFY(!shown());
        QVERIFY(wait.keepWaiting(LockWaitDialog::ShownAfterMs + 10));
        QProgressDialog* dialog = shown();
        QVERIFY(dialog);
        QVERIFY(dialog->labelText().contains("/shop/Voz.db"));
        QVERIFY(dialog->isModal());

        // The waiting stopped (the lock was taken): the window goes by itself.
        QTRY_VERIFY(!shown());

        QVERIFY(wait.keepWaiting(LockWaitDialog::ShownAfterMs + 10));
        QVERIFY(shown());
        shown()->cancel();
        QVERIFY(!wait.keepWaiting(LockWaitDialog::ShownAfterMs + 20));
        // The next command waits afresh, even before the window has gone.
        QVERIFY(wait.keepWaiting(10));
        QTRY_VERIFY(!shown());
    }
};

QTEST_MAIN(LockWaitDialogTest)
#include "tst_lockwaitdialog.moc"
