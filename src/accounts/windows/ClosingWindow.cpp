/*
 * Shows the open period's figures and the closed periods, and runs the closing or switches the
 * data on request. The constructor reads `ClosingFigures` into the labels and the period list.
 * `makeClosing` starts the closing on a `QThread` kept in `worker`, and its progress is posted
 * back to the window's bar. `closingDone` then runs on the window's thread, where it joins and
 * deletes that thread and shows the outcome. While `worker` is set, `enableCommands` disables
 * every button, each command returns early and `closeEvent` refuses to close. `closed` allows only
 * one closing per window.
 */
#include "accounts/windows/ClosingWindow.h"

#include "accounts/StockZeroing.h"
#include "base/Clock.h"
#include "base/OldDataMessage.h"
#include "base/Progress.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "data/ArchiveConnection.h"
#include "data/DataConnection.h"
#include "data/FailureCause.h"
#include "data/SideSession.h"
#include "data/SqlError.h"
#include "widgets/BarProgress.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// A worker's progress passed to the window's bar on the window's thread. The calls hold the
// bar, not this object, which the worker deletes while they may still be queued; they are
// dropped when the window goes.
class ClosingBarProgress final : public Progress {
public:
    // Keeps the window only as the context for queued calls. `bar` is the window's `BarProgress`,
    // which outlives any worker.
    ClosingBarProgress(QObject* window, Progress& bar) : window(window), bar(&bar) {}
    void start(long long maximum) override {
        // Copies `bar` into the call rather than `this`. The worker deletes this object right
        // after the closing while calls may still be waiting in the queue.
        post([target = bar, maximum] { target->start(maximum); });
    }
    void advance(long long steps) override {
        post([target = bar, steps] { target->advance(steps); });
    }
    void finish() override {
        post([target = bar] { target->finish(); });
    }

private:
    template <typename Call> void post(Call call) {
        // Queued with `window` as context, so the call runs later on the window's thread and is
        // discarded if the window is destroyed first.
        QMetaObject::invokeMethod(window, std::move(call), Qt::QueuedConnection);
    }
    QObject* window;
    Progress* bar;
};

// Formats with zero decimals through `Rounding`, so money lines show whole amounts.
QString closingWhole(double value) {
    return Rounding::formatted(value, 0);
}

} // namespace

ClosingWindow::ClosingWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setWindowTitle(Caption);
    auto* column = new QVBoxLayout(this);
    // The window keeps the size its layout asks for and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The date comes from the session's clock, not read directly from the system.
    auto* dateLine = new QLabel(session.clock().today().toString("MMMM  dd,  yyyy "), this);
    dateLine->setObjectName("dateLine");
    column->addWidget(dateLine);

    auto* report = new QGroupBox("Closing Report", this);
    auto* reportColumn = new QVBoxLayout(report);
    daysLabel = new QLabel(report);
    saleLabel = new QLabel(report);
    profitLabel = new QLabel(report);
    stockLabel = new QLabel(report);
    customersLabel = new QLabel(report);
    assetsLabel = new QLabel(report);
    liabilitiesLabel = new QLabel(report);
    invoicesLabel = new QLabel(report);
    // The labels appear in the report in the order of this list.
    for (QLabel* line : {daysLabel, saleLabel, profitLabel, stockLabel, customersLabel, assetsLabel,
                         liabilitiesLabel, invoicesLabel})
        reportColumn->addWidget(line);
    column->addWidget(report);

    zeroBox = new QCheckBox("Make stock quantity  zero", this);
    column->addWidget(zeroBox);

    auto* old = new QGroupBox("Connect to old closing", this);
    auto* oldColumn = new QVBoxLayout(old);
    periods = new QListWidget(old);
    periods->setMinimumWidth(260);
    periods->setMaximumHeight(140);
    connectButton = new QPushButton("Connect to closing", old);
    oldColumn->addWidget(periods);
    oldColumn->addWidget(connectButton);
    column->addWidget(old);

    bar = new QProgressBar(this);
    bar->setVisible(false);
    column->addWidget(bar);
    // The worker's `ClosingBarProgress` posts to this object; it lives as long as the window.
    barProgress = std::make_unique<BarProgress>(bar);

    auto* buttons = new QHBoxLayout;
    closeButton = new QPushButton("Make the Closing", this);
    currentButton = new QPushButton("Connect Current Data", this);
    zeroButton = new QPushButton("Make The quantity zero", this);
    exitButton = new QPushButton("Exit", this);
    for (QPushButton* each : {closeButton, currentButton, zeroButton, exitButton})
        buttons->addWidget(each);
    column->addLayout(buttons);

    setTabOrder(closeButton, zeroBox);
    setTabOrder(zeroBox, periods);
    setTabOrder(periods, connectButton);
    setTabOrder(connectButton, currentButton);
    setTabOrder(currentButton, zeroButton);
    setTabOrder(zeroButton, exitButton);

    connect(closeButton, &QPushButton::clicked, this, [this] { makeClosing(); });
    connect(connectButton, &QPushButton::clicked, this, [this] { connectToClosing(); });
    connect(currentButton, &QPushButton::clicked, this, [this] { connectCurrentData(); });
    connect(zeroButton, &QPushButton::clicked, this, [this] { zeroStock(); });
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(zeroBox, &QCheckBox::toggled, this, [this](bool on) { zeroBoxToggled(on); });
    connect(periods, &QListWidget::itemDoubleClicked, this, [this] { connectToClosing(); });

    // If the read fails, a warning is shown and `figures` keeps its default values, so the window
    // still opens with those.
    try {
        figures = ClosingFigures::read(session);
    } catch (const SqlError& error) {
        session.prompter().inform("The closing's figures could not be read: " +
                                      FailureCause::of(error),
                                  Caption, Prompter::Icon::Warning);
    }
    showFigures();
    enableCommands();
    (session.oldDataMode() ? currentButton : closeButton)->setFocus();
}

// `closeEvent` refuses while a closing runs, but the window can still be destroyed then; waiting
// ensures the thread ends before it is deleted.
ClosingWindow::~ClosingWindow() {
    if (worker) {
        worker->wait();
        delete worker;
    }
}

void ClosingWindow::showFigures() {
    daysLabel->setText("Days Since Last Closing  :  " +
                       QString::number(figures.daysSinceLastClosing));
    saleLabel->setText("Total Sale : " + closingWhole(figures.sale));
    profitLabel->setText("Total Profit : " + closingWhole(figures.profit));
    stockLabel->setText("Total Stock : " + QString::number(figures.stock));
    customersLabel->setText("Total Customers : " + QString::number(figures.customers));
    assetsLabel->setText("Total Assets : " + closingWhole(figures.assets));
    liabilitiesLabel->setText("Liabilities : " + closingWhole(figures.liabilities));
    invoicesLabel->setText("Total Invoices : " + QString::number(figures.invoices));
    // Rebuilds the list each time. Each item carries its closing number under `Qt::UserRole`,
    // which `connectToClosing` reads back.
    periods->clear();
    for (const ClosingFigures::Period& period : figures.closed) {
        auto* entry = new QListWidgetItem(period.text, periods);
        entry->setData(Qt::UserRole, period.number);
    }
    // Selecting the first row gives `connectToClosing` a current item without a click.
    if (periods->count() > 0)
        periods->setCurrentRow(0);
}

// A running closing disables everything. After a successful closing, "Make the Closing" and the
// zero box stay off. Connecting needs at least one period, and "Connect Current Data" is enabled
// only in old-data mode.
void ClosingWindow::enableCommands() {
    const bool running = worker != nullptr;
    const bool old = session.oldDataMode();
    closeButton->setEnabled(!running && !closed);
    connectButton->setEnabled(!running && periods->count() > 0);
    currentButton->setEnabled(!running && old);
    zeroButton->setEnabled(!running);
    zeroBox->setEnabled(!running && !closed);
    exitButton->setEnabled(!running);
}

void ClosingWindow::makeClosing() {
    Prompter& prompter = session.prompter();
    // In old-data mode no closing is allowed; the shared old-data message is shown instead.
    if (session.oldDataMode()) {
        prompter.inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Critical);
        return;
    }
    // The question defaults to No, so pressing Enter does not close the data.
    if (worker || closed ||
        !prompter.askYesNo(AskText, AskTitle, Prompter::Icon::Question, Prompter::Answer::No))
        return;
    // The request is taken from the widgets on the window's thread and copied into the thread's
    // function, so the worker never touches widgets.
    const PeriodClosing::Request request{zeroBox->isChecked(), figures.sale, figures.profit};
    // Allocated here and deleted by the worker once the closing has ended.
    auto* progress = new ClosingBarProgress(this, *barProgress);
    setCursor(Qt::BusyCursor);
    // The thread body works through a `SideSession` opened inside the thread, with its own
    // read-write connection, never the window's session directly.
    worker = QThread::create([this, request, progress] {
        PeriodClosing::Outcome outcome;
        {
            SideSession side(session, DataConnection::Mode::ReadWrite);
            if (side.ok()) {
                outcome = PeriodClosing(side.session()).close(request, *progress);
            } else {
                outcome.message =
                    "The closing was stopped and nothing was changed: " + side.error();
                outcome.title = PeriodClosing::FailedTitle;
            }
        }
        delete progress;
        // `closingDone` runs on the window's thread; the outcome is copied into the call.
        QMetaObject::invokeMethod(
            this, [this, outcome] { closingDone(outcome); }, Qt::QueuedConnection);
    });
    // `worker` is already set here, so this disables every command before the thread starts.
    enableCommands();
    worker->start();
}

void ClosingWindow::closingDone(const PeriodClosing::Outcome& outcome) {
    // The thread may still be returning from its function after posting this call; `wait` ensures
    // it has finished before it is deleted.
    worker->wait();
    delete worker;
    worker = nullptr;
    unsetCursor();
    // Finishes the bar directly, after any queued progress calls from the worker, which were
    // posted earlier.
    barProgress->finish();
    if (outcome.ok()) {
        closed = true;
        // If re-reading fails, the closed period is added to the list from the outcome alone, so
        // it can still be connected to.
        try {
            figures = ClosingFigures::read(session);
        } catch (const SqlError&) {
            figures.closed.append(
                {outcome.closingNumber, outcome.ended,
                 ClosingFigures::periodText(outcome.closingNumber, outcome.ended)});
        }
        showFigures();
        // Overrides the days figure from the fresh read with the outcome's own count.
        daysLabel->setText("Days Since last closing : " + QString::number(outcome.days));
    }
    enableCommands();
    session.prompter().inform(outcome.message, outcome.title,
                              outcome.ok() ? Prompter::Icon::Information
                                           : Prompter::Icon::Critical);
    // Emitted after the message, whether the closing succeeded or failed.
    Q_EMIT closingEnded(outcome);
}

void ClosingWindow::connectToClosing() {
    QListWidgetItem* chosen = periods->currentItem();
    if (!chosen || worker)
        return;
    // The period's number comes from the item's `Qt::UserRole` data set in `showFigures`.
    switchedTo(ArchiveConnection(session).connect(chosen->data(Qt::UserRole).toLongLong()));
}

void ClosingWindow::connectCurrentData() {
    if (worker)
        return;
    switchedTo(ArchiveConnection(session).connectCurrent());
}

// The message is shown either way. Only on success does the window close and emit `dataSwitched`,
// in that order.
void ClosingWindow::switchedTo(const ArchiveConnection::Outcome& outcome) {
    session.prompter().inform(outcome.message, outcome.title,
                              outcome.ok ? Prompter::Icon::Information : Prompter::Icon::Critical);
    if (!outcome.ok)
        return;
    close();
    Q_EMIT dataSwitched();
}

// Zeroing stock is refused while a closing runs.
void ClosingWindow::zeroStock() {
    if (!worker)
        StockZeroing(session).run();
}

// Unchecking needs nothing; checking needs a given password, and is refused outright in old-data
// mode.
void ClosingWindow::zeroBoxToggled(bool checked) {
    if (!checked)
        return;
    bool allowed = false;
    if (session.oldDataMode())
        session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title,
                                  Prompter::Icon::Critical);
    else
        allowed = StockZeroing(session).passwordGiven();
    if (!allowed) {
        // The blocker stops the unchecking from emitting `toggled` and re-entering this method.
        const QSignalBlocker quiet(zeroBox);
        zeroBox->setChecked(false);
    }
}

void ClosingWindow::closeEvent(QCloseEvent* event) {
    // The closing's transaction ends on its own thread; the window waits for it.
    if (worker) {
        // Ignoring the event keeps the window open until `closingDone` has cleared `worker`.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
