// Access keys in the work area: the working window's own keys win over the main window's
// menus that hold the same letter; a letter only a menu holds still opens it.
#include "ShopScreen.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

class AccessKeysTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theWindowsKeysWinOverTheMenus() {
        TestWorkstation ws;
        ws.createShop();
        const auto main = openShopScreen(ws);
        auto* window = new QWidget;
        auto* column = new QVBoxLayout(window);
        auto* box = new QLineEdit(window);
        auto* add = new QPushButton("A&dd", window); // the menu "&Data" holds D
        auto* tabs = new QTabWidget(window);
        tabs->addTab(new QWidget, "&Summary"); // and "&Security" S
        tabs->addTab(new QWidget, "Deta&ils");
        for (QWidget* widget :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(add), static_cast<QWidget*>(tabs)})
            column->addWidget(widget);
        int added = 0;
        connect(add, &QPushButton::clicked, this, [&added] { ++added; });
        QMdiSubWindow* sub = main->workspace()->addSubWindow(window);
        sub->showMaximized();
        main->workspace()->setActiveSubWindow(sub);
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);

        QTest::keyClick(box, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(added, 1);
        QCOMPARE(box->text(), QString());
        QVERIFY(!QApplication::activePopupWidget());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QCOMPARE(added, 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!QApplication::activePopupWidget());

        // O is only the menu's ("&Open"): it opens as before.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_O, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QApplication::activePopupWidget()->close();
    }
};

QTEST_MAIN(AccessKeysTest)
#include "tst_accesskeys.moc"
