/*
 * Builds the fixed-size "Customer Report" dialog: an area list read from the database, an order
 * choice and a balance choice. `choice` turns the widgets into a `CustomerReportQuery::Choice`.
 * `showReport` builds the report from that choice, closes the dialog and opens the report window
 * in the main window's work area. If the areas cannot be read, a warning is shown and the list
 * keeps "All Areas" plus any rows added before the failure.
 */
#include "reports/windows/CustomerReportWindow.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CustomerReportWindow::CustomerReportWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(Caption);
    auto* column = new QVBoxLayout(this);
    // With a fixed size constraint the dialog takes its layout's size and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* areaRow = new QHBoxLayout;
    areas = new QComboBox(this);
    areas->setObjectName("areaList");
    areas->setEditable(false);
    areas->setMinimumWidth(280);
    areaRow->addWidget(new QLabel("Area", this));
    areaRow->addWidget(areas, 1);
    column->addLayout(areaRow);

    auto* options = new QHBoxLayout;
    auto* order = new QGroupBox("Order", this);
    auto* orderColumn = new QVBoxLayout(order);
    byName = new QRadioButton("Name", order);
    byCode = new QRadioButton("Code", order);
    byName->setChecked(true);
    orderColumn->addWidget(byName);
    orderColumn->addWidget(byCode);
    auto* balance = new QGroupBox("Balance", this);
    auto* balanceColumn = new QVBoxLayout(balance);
    allBalances = new QRadioButton("All", balance);
    positive = new QRadioButton("Positive Balance", balance);
    negative = new QRadioButton("Neagative Bal", balance);
    allBalances->setChecked(true);
    for (QRadioButton* each : {allBalances, positive, negative})
        balanceColumn->addWidget(each);
    options->addWidget(order);
    options->addWidget(balance);
    column->addLayout(options);

    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton("Show Report", this);
    show->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(show);
    column->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { showReport(); });

    fillAreas();
    areas->setFocus();
}

void CustomerReportWindow::fillAreas() {
    // Index 0 is "All Areas" and carries no data; `choice` relies on it being first.
    areas->addItem(CustomerReportQuery::AllAreas);
    try {
        for (const SaleReportEntry& entry : CustomerReportQuery::areas(Database(session)))
            areas->addItem(entry.text, entry.code);
    } catch (const SqlError& error) {
        session.prompter().inform("The areas could not be read: " + FailureCause::of(error),
                                  Caption, Prompter::Icon::Warning);
    }
    // The dialog always opens on "All Areas".
    areas->setCurrentIndex(0);
}

CustomerReportQuery::Choice CustomerReportWindow::choice() const {
    CustomerReportQuery::Choice made;
    // Index 0 leaves `area` unset, which stands for all areas.
    if (areas->currentIndex() > 0)
        made.area = SaleReportEntry{areas->currentData().toLongLong(), areas->currentText()};
    made.order = byCode->isChecked() ? CustomerReportQuery::Order::ByCode
                                     : CustomerReportQuery::Order::ByName;
    // With "All" checked, `balances` keeps the value `Choice` starts with.
    if (positive->isChecked())
        made.balances = CustomerReportQuery::Balances::Positive;
    else if (negative->isChecked())
        made.balances = CustomerReportQuery::Balances::Negative;
    return made;
}

void CustomerReportWindow::showReport() {
    const ReportDescription report = CustomerReportQuery::report(choice());
    // The dialog closes before the report shows; the report lives in the main window's work
    // area, not in the dialog.
    QWidget* owner = parentWidget();
    // `findChild` searches the owner's descendants for the first work area; without a parent,
    // `owner` and `area` are both null.
    QMdiArea* area = owner ? owner->findChild<QMdiArea*>() : nullptr;
    close();
    // The window opens in the work area when one is found, otherwise under the owner.
    // `reportWindow` is a `QPointer`, so it becomes null once that window is destroyed.
    reportWindow = ReportWindow::open(area ? static_cast<QWidget*>(area) : owner, session, report,
                                      report.defaults);
}
