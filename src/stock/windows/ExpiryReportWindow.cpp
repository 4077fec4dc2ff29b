/*
 * Builds the expiry report form and opens, or reuses, one report window for each of its two
 * reports. "Show Report" builds its parameters from the picker's month through
 * `ExpiryReport::monthOf`, and sets the `OnHandOnly` choice when the box is ticked. "Near Expiry"
 * builds its parameters from today and the months in the spin box. Each report keeps a `QPointer`
 * to its window. The pointer goes null once that window is destroyed, so a closed report is opened
 * afresh, while an open one is shown again with `showWith` and brought to the front.
 */
#include "stock/windows/ExpiryReportWindow.h"

#include "base/Clock.h"
#include "base/Session.h"
#include "stock/ExpiryReport.h"
#include "stock/NearExpiryReport.h"
#include "widgets/WindowFrame.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QVBoxLayout>

ExpiryReportWindow::ExpiryReportWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(Caption);
    auto* column = new QVBoxLayout(this);
    // The window keeps its layout's size and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* monthRow = new QHBoxLayout;
    auto* label = new QLabel("Expiry Within Date", this);
    picker = new QDateEdit(this);
    picker->setObjectName("monthPicker");
    // Month names in English, as the stock card writes them, whatever the desktop's language.
    picker->setLocale(QLocale(QLocale::English));
    picker->setDisplayFormat("MMM-yyyy");
    picker->setCalendarPopup(true);
    picker->setMinimumWidth(140);
    label->setBuddy(picker);
    monthRow->addWidget(label);
    monthRow->addWidget(picker, 1);
    column->addLayout(monthRow);
    onHandOnly = new QCheckBox("Only batches still on hand", this);
    onHandOnly->setObjectName("onHandOnly");
    column->addWidget(onHandOnly);

    auto* nearRow = new QHBoxLayout;
    auto* nearLabel = new QLabel("Near expiry within (months)", this);
    nearMonths = new QSpinBox(this);
    nearMonths->setObjectName("nearMonths");
    // The near-expiry span is limited to 1 to 36 months.
    nearMonths->setRange(1, 36);
    nearMonths->setValue(NearExpiryReport::DefaultMonths);
    nearLabel->setBuddy(nearMonths);
    auto* near = new QPushButton("Near Expiry", this);
    nearRow->addWidget(nearLabel);
    nearRow->addWidget(nearMonths);
    nearRow->addWidget(near);
    column->addLayout(nearRow);
    connect(near, &QPushButton::clicked, this, [this] { showNearExpiry(); });

    auto* buttons = new QHBoxLayout;
    auto* show = new QPushButton("Show Report", this);
    auto* close = new QPushButton("Close", this);
    show->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(show);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(show, &QPushButton::clicked, this, [this] { showReport(); });
    connect(close, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    // Enter in the picker shows the report.
    auto* enterKey = new QShortcut(QKeySequence(Qt::Key_Return), picker);
    enterKey->setContext(Qt::WidgetShortcut);
    connect(enterKey, &QShortcut::activated, this, [this] { showReport(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeKey, &QShortcut::activated, this, [this] { WindowFrame::close(this); });

    // The picker starts on the `from` date of the period that `ExpiryReport::firstMonth` gives for
    // the session clock's today.
    setMonth(ExpiryReport::firstMonth(session.clock().today()).period.from);
    picker->setFocus();
}

QDate ExpiryReportWindow::month() const {
    // The picker's date is passed through `monthOf`, so any day picked within a month yields that
    // month's start.
    return ExpiryReport::monthOf(picker->date()).period.from;
}

void ExpiryReportWindow::setMonth(const QDate& month) {
    picker->setDate(month);
}

void ExpiryReportWindow::setOnHandOnly(bool on) {
    onHandOnly->setChecked(on);
}

void ExpiryReportWindow::setNearMonths(int months) {
    nearMonths->setValue(months);
}

void ExpiryReportWindow::showNearExpiry() {
    const ReportParameters parameters =
        NearExpiryReport::within(session.clock().today(), nearMonths->value());
    if (nearWindow) {
        nearWindow->showWith(parameters);
        // The window is only brought to the front when its parent is an MDI subwindow. Otherwise
        // it is just read again.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(nearWindow->parentWidget()))
            frame->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    nearWindow = ReportWindow::open(this, session, NearExpiryReport::description(), parameters);
}

void ExpiryReportWindow::showReport() {
    ReportParameters parameters = ExpiryReport::monthOf(picker->date());
    // The on-hand choice is written over whatever `monthOf` put in `choice`.
    if (onHandOnly->isChecked())
        parameters.choice = ExpiryReport::OnHandOnly;
    if (reportWindow) {
        reportWindow->showWith(parameters);
        if (auto* frame = qobject_cast<QMdiSubWindow*>(reportWindow->parentWidget()))
            frame->mdiArea()->setActiveSubWindow(frame);
        return;
    }
    reportWindow = ReportWindow::open(this, session, ExpiryReport::description(), parameters);
}
