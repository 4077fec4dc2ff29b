#include "stock/windows/StockChangeWindow.h"

#include "widgets/WindowFrame.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

StockChangeWindow::StockChangeWindow(Session& session, QWidget* parent) : QWidget(parent) {
    setWindowTitle("Stock Change Form");
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel("CHANGE STOCK", this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);

    pages = new QTabWidget(this);
    item = new ItemChangeTab(session, pages);
    companyList = new CompanyItemsTab(session, pages);
    codes = new CodeChangesTab(session, pages);
    pages->addTab(item, "&Item");
    // Alt+I is the item tab's: the list takes Alt+T.
    pages->addTab(companyList, "Company I&tems");
    pages->addTab(codes, "Code Chan&ges");
    // The tabs change by their access keys; the cursor stays in the boxes.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    column->addWidget(pages, 1);

    auto* closeButton = new QPushButton("&Close", this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    column->addLayout(bottom);
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });

    // Each tab's focus proxy is its first box. The counters are read when their tab first
    // comes up: opening the window reads only what its first sight needs.
    connect(pages, &QTabWidget::currentChanged, this, [this](int tab) {
        if (pages->widget(tab) == codes && !countersShown) {
            countersShown = true;
            codes->showCounters();
        }
        pages->widget(tab)->setFocus();
    });
    connect(codes, &CodeChangesTab::renumbered, companyList, &CompanyItemsTab::showItems);

    // The list's company named from the start, as after Enter in its box.
    companyList->showCompany();
    setFocusProxy(item);
}
