/*
 * Drives the password, feature check and administrator windows with QTest key and mouse events. It
 * checks where focus goes, the limits and echo of the fields, the prompts, the signals emitted and
 * the session state left behind. Each window is shown and waited on until it is active, so that
 * events sent to QApplication::focusWidget reach the right field. typeInto types the text and
 * presses Return, which is how these windows commit a field.
 */
#include "SecurityShop.h"
#include "WidgetLookup.h"

#include "data/AdministratorPassword.h"
#include "data/LoginPassword.h"
#include "security/EveningCopy.h"
#include "security/RunCounter.h"
#include "security/windows/AdministratorWindow.h"
#include "security/windows/FeatureCheckWindow.h"
#include "security/windows/PasswordWindow.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// The key clicks add to any text left in the field, or replace the text if it is selected.
void typeInto(QWidget* focus, const QString& text) {
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

} // namespace

class SecurityWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void loginThenChooseWithKeys() {
        TestWorkstation ws;
        startWorkstation(ws);
        QCOMPARE(LoginPassword(ws.session()).change("", "abc", "abc"), PasswordChange::Changed);
        ws.prompter().clear();

        // false opens the window at its login frame; true, as in the tests below, opens it already
        // logged in with the welcome shown.
        PasswordWindow window(ws.session(), false);
        QSignalSpy loggedIn(&window, &PasswordWindow::loggedIn);
        QSignalSpy chosen(&window, &PasswordWindow::entryChosen);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The caption of a fresh run counter.
        QCOMPARE(window.windowTitle(), QString("Pass Word     ( ...0 )"));
        QVERIFY(ws.session().windowOpen(PasswordWindow::WindowFlag));
        auto* loginBox = window.findChild<QLineEdit*>("loginBox");
        QCOMPARE(QApplication::focusWidget(), loginBox);
        // Focus set on the window still lands in the login box.
        window.setFocus(); // as the main window does after opening it
        QCOMPARE(QApplication::focusWidget(), loginBox);
        QCOMPARE(loginBox->echoMode(), QLineEdit::Password);
        QCOMPARE(loginBox->maxLength(), 10);

        // A wrong password leaves the login frame up, focus in the box and the entries disabled.
        typeInto(loginBox, "abd");
        QCOMPARE(ws.prompter().last().text, QString("PassWord is invalid. Can not Login"));
        QVERIFY(window.findChild<QGroupBox*>("loginFrame")->isVisible());
        QCOMPARE(QApplication::focusWidget(), loginBox);
        QCOMPARE(loggedIn.count(), 0);
        QVERIFY(!window.entriesEnabled());

        loginBox->clear();
        // Mixed case logs in, since the login password is compared in capitals.
        typeInto(QApplication::focusWidget(), "AbC");
        QCOMPARE(loggedIn.count(), 1);
        QVERIFY(!window.findChild<QGroupBox*>("loginFrame")->isVisible());
        QVERIFY(window.findChild<QLabel*>("welcome")->isVisible());
        QVERIFY(window.entriesEnabled());
        QCOMPARE(chosen.count(), 0); // the Enter that logged in chose nothing

        // Two Downs and then Return choose entry 3, two past the first.
        for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toInt(), 3);

        window.close();
        // Closing clears the window flag that opening set.
        QVERIFY(!ws.session().windowOpen(PasswordWindow::WindowFlag));
    }

    void keyNineInTheEveningCopiesAndLeaves() {
        TestWorkstation ws;
        startWorkstation(ws);
        // 18:30 is after six, so leaving by keyboard makes the evening copy.
        ws.clock().set(QDateTime(QDate(2024, 5, 9), QTime(18, 30)));
        PasswordWindow window(ws.session(), true);
        QSignalSpy leave(&window, &PasswordWindow::leaveProgram);
        QSignalSpy chosen(&window, &PasswordWindow::entryChosen);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(!window.findChild<QGroupBox*>("loginFrame")->isVisible());
        QVERIFY(window.findChild<QLabel*>("welcome")->isVisible());

        // Keypad 9 leaves the program instead of choosing entry 9, and makes a copy as the
        // keyboard way does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_9, Qt::KeypadModifier);
        QCOMPARE(leave.count(), 1);
        QCOMPARE(chosen.count(), 0);
        QVERIFY(QFile::exists(EveningCopy(ws.session()).copyPath()));
    }

    void clickOnExitSavesTheRunCounter() {
        TestWorkstation ws;
        startWorkstation(ws);
        ws.clock().set(QDateTime(QDate(2024, 5, 9), QTime(18, 30)));
        PasswordWindow window(ws.session(), true);
        QSignalSpy leave(&window, &PasswordWindow::leaveProgram);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Clicking the button with entry 9's caption is the click way. It saves the run counter,
        // so the next reading is 2, and makes no copy even after six.
        QTest::mouseClick(button(window, PictureMenu::caption(9)), Qt::LeftButton);
        QCOMPARE(leave.count(), 1);
        QCOMPARE(RunCounter(ws.session().folders().machine()).count(), 2);
        QVERIFY(!QFile::exists(EveningCopy(ws.session()).copyPath()));
    }

    void changeLoginPasswordInTheWindow() {
        TestWorkstation ws;
        startWorkstation(ws);
        PasswordWindow window(ws.session(), false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // On a new installation the old password is empty, so the field is left blank.
        QTest::mouseClick(button(window, "Change &Password"), Qt::LeftButton);
        auto* old = window.findChild<QLineEdit*>("oldPassword");
        auto* fresh = window.findChild<QLineEdit*>("newPassword");
        auto* again = window.findChild<QLineEdit*>("againNew");
        QCOMPARE(QApplication::focusWidget(), old);
        // Down moves focus from one password field to the next.
        QTest::keyClick(old, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), fresh);
        QTest::keyClicks(fresh, "xy");
        QTest::keyClick(fresh, Qt::Key_Down);
        QTest::keyClicks(again, "XZ");
        // xy against XZ is refused. Focus stays in the repeat field with its text selected, so the
        // next typing replaces it.
        QTest::keyClick(again, Qt::Key_Return);
        QCOMPARE(ws.prompter().last().title, QString("PassWord Unmatched"));
        QCOMPARE(QApplication::focusWidget(), again);
        QCOMPARE(again->selectedText(), QString("XZ"));

        // XY now replaces XZ and matches xy, since the login password ignores case.
        typeInto(again, "XY");
        QCOMPARE(ws.prompter().last().text, QString("PassWord Changed"));
        // After the change, the window returns to the login box and hides and empties the change
        // fields.
        QVERIFY(window.findChild<QLineEdit*>("loginBox")->isVisible());
        QVERIFY(!old->isVisible());
        QVERIFY(fresh->text().isEmpty());

        QSignalSpy loggedIn(&window, &PasswordWindow::loggedIn);
        // The new password logs in.
        typeInto(QApplication::focusWidget(), "xy");
        QCOMPARE(loggedIn.count(), 1);
    }

    void headingsSwitchHidesTheTextCaptions() {
        TestWorkstation ws;
        startWorkstation(ws);
        // With row 36 holding U, the text captions showing CTRL+ keys are hidden.
        SettingsStore(ws.db()).write(36, "U");
        PasswordWindow window(ws.session(), true);
        window.show();
        const auto captions = [&] {
            int shown = 0;
            for (QPushButton* each : window.findChildren<QPushButton*>())
                if (each->text().contains("CTRL+") && each->isVisible())
                    ++shown;
            return shown;
        };
        QCOMPARE(captions(), 0);
        SettingsStore(ws.db()).write(36, "E");
        // applyHeadings reads row 36 again; with E, all 9 captions show.
        window.applyHeadings();
        QCOMPARE(captions(), 9);
    }

    void checkWindowWrongThenRightPassword() {
        TestWorkstation ws;
        startWorkstation(ws);
        QCOMPARE(AdministratorPassword(ws.session()).change("1", "Key7", "Key7"),
                 PasswordChange::Changed);
        ws.prompter().clear();
        // Flag 1 is opened so that the check clearing it on success shows.
        ws.session().setWindowOpen(1, true);
        QStringList opened;
        FeatureCheckWindow check(ws.session(), "Stock", "Add Stock",
                                 [&](const QString& code) { opened << code; });
        QCOMPARE(check.windowTitle(), QString("Check"));
        check.show();
        QVERIFY(QTest::qWaitForWindowActive(&check));
        auto* box = check.findChild<QLineEdit*>("passwordBox");
        QCOMPARE(QApplication::focusWidget(), box);
        // The box takes at most 20 characters, and the label carries the feature title passed in.
        QCOMPARE(box->maxLength(), 20);
        QCOMPARE(check.findChild<QLabel*>("featureTitle")->text(), QString("Add Stock"));

        // Case counts here: KEY7 is refused, the window stays open and the text is selected.
        typeInto(box, "KEY7");
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, QString("Password invalid. Can not open"));
        QVERIFY(check.isVisible());
        QCOMPARE(box->selectedText(), QString("KEY7"));
        QVERIFY(opened.isEmpty());

        typeInto(box, "Key7"); // replaces the selected text
        // Stock opens, the window closes as accepted, and flag 1 is cleared, as for Stock in
        // successClearsTheWindowFlags.
        QCOMPARE(opened, QStringList{"Stock"});
        QVERIFY(!check.isVisible());
        QCOMPARE(check.result(), int(QDialog::Accepted));
        QVERIFY(!ws.session().windowOpen(1));
    }

    void checkWindowEscapeGivesUp() {
        TestWorkstation ws;
        startWorkstation(ws);
        ws.session().setWindowOpen(1, true);
        int opened = 0;
        FeatureCheckWindow check(ws.session(), "BANK", "Bank Statement",
                                 [&](const QString&) { ++opened; });
        check.show();
        QVERIFY(QTest::qWaitForWindowActive(&check));
        // Escape closes the window without a prompt or an opening, and clears flag 1 as cancel
        // does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!check.isVisible());
        QCOMPARE(opened, 0);
        QVERIFY(!ws.session().windowOpen(1));
        QCOMPARE(ws.prompter().count(), 0);
    }

    void administratorWindowMovesWithEnterAndUp() {
        TestWorkstation ws;
        startWorkstation(ws);
        SettingsStore(ws.db()).write(50, "Start"); // changed by another counter after start-up
        // The window accepts Start, the row's current text, not the value kept at start-up.
        AdministratorWindow window(ws.session());
        QCOMPARE(window.windowTitle(), QString("Administrator"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* old = window.findChild<QLineEdit*>("oldPassword");
        auto* fresh = window.findChild<QLineEdit*>("newPassword");
        auto* confirm = window.findChild<QLineEdit*>("confirmPassword");
        // The confirmation box takes at most 12 characters.
        QCOMPARE(confirm->maxLength(), 12);

        QCOMPARE(QApplication::focusWidget(), old);
        // Return moves on to the next field and Up moves back; Return in the old field again moves
        // forward.
        typeInto(old, "Start");
        QCOMPARE(QApplication::focusWidget(), fresh);
        QTest::keyClick(fresh, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), old);
        QTest::keyClick(old, Qt::Key_Return);
        typeInto(fresh, "Next1");
        typeInto(confirm, "Next1");
        // After the confirmation, focus lands on Change and no prompt has appeared yet.
        QCOMPARE(QApplication::focusWidget(), button(window, "Change"));
        QCOMPARE(ws.prompter().count(), 0);
        // Return on Change makes the change; the new password then matches exactly and the old
        // field is emptied.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(ws.prompter().last().text, QString("Password changed"));
        QVERIFY(AdministratorPassword(ws.session()).matchesExact("Next1"));
        QVERIFY(old->text().isEmpty());
    }
};

// Runs the tests with a full QApplication, since these tests show widgets.
QTEST_MAIN(SecurityWindowsTest)
#include "tst_securitywindows.moc"
