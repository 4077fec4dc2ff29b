/*
 * Builds four tabs: the customers' and parties' panels side by side on the first, then
 * expenditure, balance sheet and entry correction. It wires the panels' `editRequested` to the
 * correction page and the Alt+K and Alt+M shortcuts to the money boxes. It also routes every tab
 * change, and every click on the tab already shown, through `tabClicked`. On close it clears the
 * session's open flag for this window.
 */
#include "accounts/windows/CreditDebtWindow.h"

#include "accounts/CustomerAccounts.h"
#include "accounts/windows/BalanceSheetPage.h"
#include "accounts/windows/CustomerPanel.h"
#include "accounts/windows/EntryCorrectionPage.h"
#include "accounts/windows/ExpenditurePage.h"
#include "accounts/windows/PartyPanel.h"
#include "base/Session.h"
#include "widgets/WindowFrame.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

CreditDebtWindow::CreditDebtWindow(Session& session, int tab, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(CustomerAccounts::Title);
    auto* column = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    column->addWidget(pages, 1);

    auto* accountsTab = new QWidget(pages);
    auto* sideBySide = new QHBoxLayout(accountsTab);
    customers = new CustomerPanel(session, accountsTab);
    parties = new PartyPanel(session, accountsTab);
    sideBySide->addWidget(customers, 1);
    sideBySide->addWidget(parties, 1);
    expenditure = new ExpenditurePage(session, pages);
    sheet = new BalanceSheetPage(session, pages);
    correction = new EntryCorrectionPage(session, pages);
    // The tabs are added in the order of the `Tab` enum, so an enum value is also the tab's index.
    // The `&` makes Alt with the digit choose the tab.
    pages->addTab(accountsTab, " &1 Credit Debt");
    pages->addTab(expenditure, "&2-Expenditure");
    pages->addTab(sheet, " &3-Balance Sheet");
    pages->addTab(correction, " Edit Cedit Debit");

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* closeButton = new QPushButton("C&lose", this);
    bottom->addWidget(closeButton);
    column->addLayout(bottom);
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });

    // Leaving the customers' panel downward moves focus to the parties' panel.
    connect(customers, &AccountPanel::leftDownward, parties, &AccountPanel::focusFirst);
    connect(customers, &AccountPanel::editRequested, this,
            [this](long long accno, const QString& name) {
                // The tab changes only when the account has entries to correct; otherwise the
                // current tab stays.
                if (correction->showAccount(AccountEntryCorrection::Side::Customer, accno, name))
                    pages->setCurrentIndex(CorrectionTab);
            });
    connect(parties, &AccountPanel::editRequested, this,
            [this](long long accno, const QString& name) {
                if (correction->showAccount(AccountEntryCorrection::Side::Party, accno, name))
                    pages->setCurrentIndex(CorrectionTab);
            });

    // Alt+K and Alt+M reach the money boxes from anywhere in the window.
    auto* received = new QShortcut(QKeySequence("Alt+K"), this);
    // The shortcut fires only while focus is inside this window or its children.
    received->setContext(Qt::WidgetWithChildrenShortcut);
    connect(received, &QShortcut::activated, this, [this] {
        pages->setCurrentIndex(CreditDebtTab);
        customers->focusMoney();
    });
    auto* paid = new QShortcut(QKeySequence("Alt+M"), this);
    paid->setContext(Qt::WidgetWithChildrenShortcut);
    connect(paid, &QShortcut::activated, this, [this] {
        pages->setCurrentIndex(CreditDebtTab);
        parties->focusMoney();
    });

    // Any `tab` value other than `ExpenditureTab` opens the credit-debt tab. Both cases run before
    // `currentChanged` is connected, so `tabClicked` is not called here.
    if (tab == ExpenditureTab) {
        pages->setCurrentIndex(ExpenditureTab);
        expenditure->box("code")->setFocus();
    } else {
        pages->setCurrentIndex(CreditDebtTab);
        customers->focusFirst();
    }
    // A click on another tab changes it; a click on the shown one, or Alt and the tab's
    // number, count as a click too.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) { tabClicked(index); });
    // Clicking the tab already shown does not emit `currentChanged`, so it is handled here. A
    // click on another tab is left to `currentChanged`, so each click reaches `tabClicked` once.
    connect(pages->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == pages->currentIndex())
            tabClicked(index);
    });
}

// The balance sheet is told about every tab click, whichever tab it was.
void CreditDebtWindow::tabClicked(int index) {
    sheet->tabClicked();
    // The switch back is queued so it runs after the current tab change has finished, not inside
    // its signal.
    if (index == CorrectionTab && !correction->showLast())
        // No account chosen with entries to correct: back to the panels.
        QMetaObject::invokeMethod(
            this, [this] { pages->setCurrentIndex(CreditDebtTab); }, Qt::QueuedConnection);
}

void CreditDebtWindow::closeEvent(QCloseEvent* event) {
    // Clears flag 2 in the session before the normal close.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
