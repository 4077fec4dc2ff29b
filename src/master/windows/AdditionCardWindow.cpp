/*
 * Builds the four-tab addition card: three CodeListPage tabs for companies, parties and areas, set
 * up through Options, plus the customer tab and a Close button. Area changes are wired to refill
 * the customer tab's area choices. Every page is filled once during construction, and each code
 * page is offered its next free code before the window opens on the company tab.
 */
#include "master/windows/AdditionCardWindow.h"

#include "master/windows/CodeListPage.h"
#include "master/windows/CustomerPage.h"
#include "widgets/WindowFrame.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

AdditionCardWindow::AdditionCardWindow(Session& session, QWidget* parent) : QWidget(parent) {
    setObjectName("AdditionCardWindow");
    setWindowTitle("Addition Card");

    // Companies get a name search and accept any typed code. Parties and areas take digits only.
    // Only parties move focus to the name after Clear, and ">>" empties the name for companies and
    // parties but not areas.
    CodeListPage::Options companyOptions;
    companyOptions.nameSearch = true;
    companyOptions.nextClearsName = true;
    CodeListPage::Options partyOptions;
    partyOptions.digitsOnlyCode = true;
    partyOptions.nextClearsName = true;
    partyOptions.clearFocusesName = true;
    CodeListPage::Options areaOptions;
    areaOptions.digitsOnlyCode = true;

    tabs = new QTabWidget(this);
    tabs->setObjectName("tabs");
    companies = new CodeListPage(session, CodeListKind::company(), companyOptions, tabs);
    parties = new CodeListPage(session, CodeListKind::party(), partyOptions, tabs);
    areas = new CodeListPage(session, CodeListKind::area(), areaOptions, tabs);
    customers = new CustomerPage(session, tabs);
    // The & in each title makes Alt+1 to Alt+4 switch tabs.
    tabs->addTab(companies, "&1--Company");
    tabs->addTab(parties, "&2--Party");
    tabs->addTab(areas, "&3--Area");
    tabs->addTab(customers, "&4--Customer");
    // A new or deleted area changes what the customer tab may pick.
    connect(areas, &CodeListPage::listChanged, customers, &CustomerPage::refillAreas);

    auto* close = new QPushButton("Close", this);
    connect(close, &QPushButton::clicked, this, &AdditionCardWindow::closeWindow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(bottom);

    customers->refreshList();
    customers->refillAreas();
    for (CodeListPage* page : {companies, areas, parties}) {
        page->refreshList();
        page->offerNextCode();
    }
    tabs->setCurrentIndex(0);
    // Focusing the window lands in the company page, which in turn forwards focus to its code box.
    setFocusProxy(companies);
    companies->setFocus();
}

void AdditionCardWindow::closeWindow() {
    WindowFrame::close(this);
}
