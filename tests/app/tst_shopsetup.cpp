// The first start of a shop that was never set up: its name, address, telephone and a new
// administrator password stored in one step or not at all, the window that asks for them
// inside the main window at the keyboard, and the main window's line while the administrator
// password is still the one ShopDesk came with, on this counter and after another's change.
#include "RefusedWrites.h"
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/InitialPasswordNotice.h"
#include "app/MainWindow.h"
#include "app/ShopSetupDialog.h"
#include "base/PasswordHash.h"
#include "commands/ShopSetup.h"
#include "data/AdministratorPassword.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using Box = ShopSetup::Box;

// The rows the first start writes, as stored.
QStringList heading(TestWorkstation& ws) {
    const SettingsStore settings(ws.db());
    return {settings.text(SettingsRow::CompanyName), settings.text(SettingsRow::ShopAddress),
            settings.text(SettingsRow::ShopTelephone)};
}

QString storedPassword(TestWorkstation& ws) {
    return SettingsStore(ws.db()).text(SettingsRow::AdministratorPassword);
}

// The main window at 1366x768 as the program has it when it asks: loaded and shown, before
// the login (ShopScreen's, without its start).
std::unique_ptr<MainWindow> mainBeforeLogin(TestWorkstation& ws) {
    MachineFolder(ws.session().folders().machine()).ensure();
    MainWindowLoad(ws.session()).run();
    auto main = std::make_unique<MainWindow>(ws.session(), WindowCatalog::all());
    main->resize(1366, 768);
    main->show();
    if (!QTest::qWaitForWindowActive(main.get()))
        qFatal("The main window did not become active");
    return main;
}

const ShopSetup::Answers Typed{"Al Noor Traders", " Main Bazar, Shop 4 ", "0300-1234567",
                               "Kh4yber!", "Kh4yber!"};

} // namespace

class ShopSetupTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new shop is asked; its answers go in as the printouts' heading and the password's
    // hash, the session keeps the new password, and the shop is not asked again.
    void storesTheAnswers() {
        TestWorkstation ws;
        ws.createShop();
        QVERIFY(ShopSetup(ws.session()).needed());
        InitialPasswordNotice notice(ws.session());
        QCOMPARE(notice.refresh(), QString(InitialPasswordNotice::Text));

        QCOMPARE(ShopSetup(ws.session()).store(Typed), QString());
        QCOMPARE(heading(ws),
                 (QStringList{"AL NOOR TRADERS", "MAIN BAZAR, SHOP 4", "0300-1234567"}));
        QVERIFY(PasswordHash::isHash(storedPassword(ws)));
        QVERIFY(PasswordHash::matchesExact(storedPassword(ws), "Kh4yber!"));
        QVERIFY(AdministratorPassword(ws.session()).matchesExact("Kh4yber!"));
        QVERIFY(!AdministratorPassword(ws.session()).matchesExact("1"));
        QVERIFY(!ShopSetup(ws.session()).needed());
        QCOMPARE(notice.refresh(), QString());
    }

    // Answers that can not be stored name the box to go back to, and store nothing.
    void refusesAnswers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("said");
        QTest::newRow("no name") << "  "
                                 << "Kh4yber!"
                                 << "Kh4yber!" << int(Box::Name) << "Type the shop's name";
        QTest::newRow("the new shop's name") << "company name"
                                             << "Kh4yber!"
                                             << "Kh4yber!" << int(Box::Name) << "own name";
        QTest::newRow("no password")
            << "AL NOOR"
            << ""
            << "" << int(Box::Password) << "Type a new administrator password";
        QTest::newRow("the initial password") << "AL NOOR"
                                              << "1"
                                              << "1" << int(Box::Password) << "differ from the one";
        QTest::newRow("too long") << "AL NOOR"
                                  << "1234567890123"
                                  << "1234567890123" << int(Box::Password)
                                  << "at most 12 characters";
        QTest::newRow("not confirmed") << "AL NOOR"
                                       << "Kh4yber!"
                                       << "kh4yber!" << int(Box::Confirm) << "not the same";
    }

    void refusesAnswers() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(int, box);
        QFETCH(QString, said);
        const ShopSetup::Answers answers{name, "ADDRESS", "TEL", password, confirm};
        const auto problem = ShopSetup::check(answers);
        QVERIFY(problem.has_value());
        QCOMPARE(int(problem->box), box);
        QVERIFY2(problem->text.contains(said), qPrintable(problem->text));

        TestWorkstation ws;
        ws.createShop();
        const QStringList before = heading(ws);
        const QString stored = storedPassword(ws);
        QCOMPARE(ShopSetup(ws.session()).store(answers), problem->text);
        QCOMPARE(heading(ws), before);
        QCOMPARE(storedPassword(ws), stored);
        QVERIFY(ShopSetup(ws.session()).needed());
    }

    // The password's row refusing its write leaves the heading as it was too.
    void aFailedWriteStoresNothing() {
        TestWorkstation ws;
        ws.createShop();
        const QStringList before = heading(ws);
        refuseWrites(ws.db(), "refuse_password", "update", "info", "the disk is full",
                     "new.Nbr = 50");
        const QString failure = ShopSetup(ws.session()).store(Typed);
        QVERIFY2(failure.contains("not saved"), qPrintable(failure));
        QCOMPARE(heading(ws), before);
        QVERIFY(AdministratorPassword::isInitial(storedPassword(ws)));
        QVERIFY(ShopSetup(ws.session()).needed());
    }

    // The line stays while the password is the initial one, whether or not the shop has its
    // name, and goes when another counter changes the password.
    void noticeFollowsAnotherCounter() {
        TestWorkstation ws;
        ws.createShop();
        SettingsStore(ws.db()).write(SettingsRow::CompanyName, "AL NOOR TRADERS");
        QVERIFY(!ShopSetup(ws.session()).needed());
        InitialPasswordNotice notice(ws.session());
        QCOMPARE(notice.refresh(), QString(InitialPasswordNotice::Text));

        TestWorkstation other("COUNTER-2");
        other.joinShopOf(ws);
        QVERIFY(AdministratorPassword(other.session()).reload());
        QVERIFY(AdministratorPassword(other.session()).change("1", "Kh4yber!", "Kh4yber!") ==
                PasswordChange::Changed);
        QCOMPARE(notice.refresh(), QString());
        // Set back to the initial one: said again.
        QVERIFY(AdministratorPassword(other.session()).change("Kh4yber!", "1", "1") ==
                PasswordChange::Changed);
        QCOMPARE(notice.refresh(), QString(InitialPasswordNotice::Text));
    }

    // Inside the main window at 1366x768: the cursor in the shop's name, Enter from box to
    // box, a password typed differently sent back to its box, Enter in the last box saving,
    // and the main window's line gone once it is saved.
    void windowAtTheKeyboard() {
        TestWorkstation ws;
        ws.createShop();
        auto main = mainBeforeLogin(ws);
        QCOMPARE(main->passwordStateText(), QString(InitialPasswordNotice::Text));
        ShopSetupDialog dialog(ws.session(), main.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(main->geometry().contains(dialog.frameGeometry()));
        QTRY_COMPARE(QApplication::focusWidget(), dialog.box(Box::Name));

        const QStringList typed{"Al Noor Traders", "Main Bazar", "0300-1234567", "Kh4yber!",
                                "Kh4yber?"};
        for (int i = 0; i < ShopSetup::BoxCount; ++i) {
            QTRY_COMPARE(QApplication::focusWidget(), dialog.box(Box(i)));
            QTest::keyClicks(QApplication::focusWidget(), typed[i]);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(ws.prompter().last().title, QString(ShopSetup::Title));
        QVERIFY(ws.prompter().last().text.contains("not the same"));
        QTRY_COMPARE(QApplication::focusWidget(), dialog.box(Box::Confirm));
        QVERIFY(ShopSetup(ws.session()).needed());

        QTest::keyClicks(dialog.box(Box::Confirm), "Kh4yber!");
        QTest::keyClick(dialog.box(Box::Confirm), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(heading(ws), (QStringList{"AL NOOR TRADERS", "MAIN BAZAR", "0300-1234567"}));
        main->showPasswordState();
        QCOMPARE(main->passwordStateText(), QString());
    }

    // Esc skips at any box and stores nothing; the shop is asked again at the next start.
    void escapeSkips() {
        TestWorkstation ws;
        ws.createShop();
        auto main = mainBeforeLogin(ws);
        const QStringList before = heading(ws);
        ShopSetupDialog dialog(ws.session(), main.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTRY_COMPARE(QApplication::focusWidget(), dialog.box(Box::Name));
        QTest::keyClicks(dialog.box(Box::Name), "Al Noor Traders");
        QTest::keyClick(dialog.box(Box::Name), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), dialog.box(Box::Address));
        QTest::keyClick(dialog.box(Box::Address), Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(heading(ws), before);
        QVERIFY(ShopSetup(ws.session()).needed());
        main->showPasswordState();
        QCOMPARE(main->passwordStateText(), QString(InitialPasswordNotice::Text));
    }
};

QTEST_MAIN(ShopSetupTest)
#include "tst_shopsetup.moc"
