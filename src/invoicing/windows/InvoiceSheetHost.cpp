/*
 * Hosts one invoice sheet window together with its buttons and its three timers. The constructor
 * counts the sheet into the shared open-sheet count, checks for a waiting snapshot, runs the day
 * start, and then wires the save flow, reports and invoice numbers into the sheet. The one-second
 * clock, the two-second number check and the snapshot timer act on the sheet through
 * window->sheet(). The `counted` flag makes the count be left only once, whether the host goes
 * through closeEvent, the destructor or both, and `closing` is emitted only on the first close.
 */
#include "invoicing/windows/InvoiceSheetHost.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "invoicing/DayStart.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/InvoiceNumbers.h"
#include "invoicing/InvoiceReports.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSaved.h"
#include "invoicing/windows/InvoiceSheetWindow.h"
#include "printing/PortPrintoutWriter.h"
#include "widgets/ReportPreviewWindow.h"
#include "widgets/ScreenReportOutput.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

InvoiceSheetHost::InvoiceSheetHost(Session& session, std::shared_ptr<OpenSheets> openSheets,
                                   QWidget* parent)
    : QWidget(parent), session(session), sheets(std::move(openSheets)),
      reportOutput(std::make_unique<ScreenReportOutput>(this, session.kept().currentPrinter)),
      reports(std::make_unique<InvoiceReports>(session, *reportOutput)),
      saving(std::make_unique<InvoiceSaveFlow>(session)),
      numbers(std::make_unique<InvoiceNumbers>(session)), snapshot(session),
      numberTick(session, "The invoice number was not checked"),
      snapshotTick(session, "The unsaved invoice was not kept"), dataCheck(session) {
    setObjectName("InvoiceSheetHost");
    // enter gives the number used for the title and the new-sheet caption; `counted` marks that
    // leaveCount still has to hand it back.
    sheetNumber = sheets->enter();
    counted = true;
    // This is read before the day start and the sheet run; it decides whether "&Unsaved Invoice"
    // starts enabled.
    const bool snapshotWaiting = snapshot.available();
    // Before the sheet reads the day's profit and the local sale total; the work on the whole
    // file goes on behind the sheet, and stops if the sheet is closed first.
    if (DayStart(session).run())
        DayStartBackground::start(session, this);

    window = new InvoiceSheetWindow(session, this);
    // The save flow prints through `reports`, which writes to `reportOutput`; both are declared,
    // and so built, before `saving`.
    saving->setReportPrinter(reports.get());
    // A printer that blocks holds up the port's own thread, not the sheet.
    saving->setTextWriter(PortPrintoutWriter::onThreads(this));
    // The sheet keeps plain pointers to objects the host owns; the destructor removes the window
    // before these are destroyed.
    window->sheet().setSaving(saving.get());
    window->sheet().setNumberReservation(numbers.get());
    window->setDataCheck(&dataCheck);
    // The host's title follows the sheet window's title, which shows the customer when there is
    // one.
    connect(window, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    window->setSheetTitle(OpenSheets::title(sheetNumber));
    connect(window, &InvoiceSheetWindow::anotherSheetRequested, this,
            &InvoiceSheetHost::anotherSheetRequested);
    connect(window, &InvoiceSheetWindow::minimised, this, &InvoiceSheetHost::minimised);

    newSheetButton = new QPushButton(OpenSheets::newSheetCaption(sheetNumber), this);
    newSheetButton->setObjectName("newSheetButton");
    newSheetButton->setFocusPolicy(Qt::NoFocus);
    connect(newSheetButton, &QPushButton::clicked, this, &InvoiceSheetHost::anotherSheetRequested);
    reportsButton = new QPushButton("Repor&ts", this);
    reportsButton->setObjectName("reportsButton");
    reportsButton->setFocusPolicy(Qt::NoFocus);
    connect(reportsButton, &QPushButton::clicked, this, &InvoiceSheetHost::reportsRequested);
    unsavedButton = new QPushButton("&Unsaved Invoice", this);
    unsavedButton->setObjectName("unsavedButton");
    unsavedButton->setEnabled(snapshotWaiting);
    connect(unsavedButton, &QPushButton::clicked, this, &InvoiceSheetHost::restoreSnapshot);
    exitButton = new QPushButton("&Exit", this);
    exitButton->setObjectName("exitButton");
    connect(exitButton, &QPushButton::clicked, this, &InvoiceSheetHost::exit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newSheetButton);
    buttons->addStretch(1);
    buttons->addWidget(reportsButton);
    buttons->addWidget(unsavedButton);
    buttons->addWidget(exitButton);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(window, 1);
    root->addLayout(buttons);

    clockTimer = new QTimer(this);
    clockTimer->setInterval(1000);
    connect(clockTimer, &QTimer::timeout, this, &InvoiceSheetHost::tick);
    clockTimer->start();
    numberTimer = new QTimer(this);
    numberTimer->setInterval(NumberCheckMs);
    connect(numberTimer, &QTimer::timeout, this, &InvoiceSheetHost::checkNumber);
    numberTimer->start();
    snapshotTimer = new QTimer(this);
    connect(snapshotTimer, &QTimer::timeout, this, &InvoiceSheetHost::takeSnapshot);
    // It starts at the short interval; each takeSnapshot resets the interval to the sheet's
    // current size.
    snapshotTimer->start(UnsavedSnapshot::ShortIntervalMs);
    // A new invoice restarts the snapshot timer at the short interval and enables the restore
    // button again, which tick may have disabled.
    connect(window, &InvoiceSheetWindow::invoiceStarted, this, [this] {
        snapshotTimer->start(UnsavedSnapshot::ShortIntervalMs);
        unsavedButton->setEnabled(true);
    });
}

InvoiceSheetHost::~InvoiceSheetHost() {
    // The sheet window goes first: it uses the save and the numbers until its end.
    delete window;
    // This covers a host destroyed without a close event; after closeEvent, `counted` is false and
    // nothing happens.
    leaveCount();
}

InvoiceSheet& InvoiceSheetHost::sheet() {
    return window->sheet();
}

void InvoiceSheetHost::leaveCount() {
    if (counted)
        sheets->leave();
    counted = false;
}

void InvoiceSheetHost::activated() {
    // A loaded or saved invoice keeps the number it has.
    if (sheet().loadedInvoice().active || sheet().saved())
        return;
    // An invoice that is still being typed asks for a number every time the sheet becomes active.
    sheet().reserveInvoiceNumber();
    window->refresh();
}

void InvoiceSheetHost::booksRestarted() {
    try {
        // A failed read is swallowed and the sheet still goes on to take its number anew below.
        sheet().setDayProfit(SettingsStore(Database(session)).number(SettingsRow::DayProfit));
    } catch (const SqlError&) {
        // The label keeps its figure; the next save shows the day's profit.
    }
    activated();
}

void InvoiceSheetHost::dayFiguresMoved(const InvoiceSaved& result) {
    // Only the figures the return actually moved are present, and only those labels change.
    if (result.dayProfit)
        sheet().setDayProfit(*result.dayProfit);
    if (result.localSale)
        sheet().setLocalSale(*result.localSale);
    window->refresh();
}

void InvoiceSheetHost::checkNumber() {
    // An amended invoice keeps its own number, so the check does not run at all.
    if (sheet().loadedInvoice().active)
        return;
    numberTick.run([this] {
        // check returns the number the sheet should hold; the sheet and its view change only when
        // that number differs.
        const long long checked = numbers->check(sheet().invoiceNumber());
        if (checked != sheet().invoiceNumber()) {
            sheet().setInvoiceNumber(checked);
            window->refresh();
        }
    });
}

void InvoiceSheetHost::takeSnapshot() {
    snapshotTick.run([this] { snapshot.take(sheet()); });
    // This runs after every tick, even a failed one, so the next wait matches the sheet's current
    // line count.
    snapshotTimer->setInterval(UnsavedSnapshot::intervalFor(sheet()));
}

void InvoiceSheetHost::tick() {
    // Once the sheet has lines, "&Unsaved Invoice" is disabled, so a snapshot cannot be restored
    // over them; invoiceStarted enables it again.
    if (sheet().lineCount() > 0)
        unsavedButton->setEnabled(false);
}

void InvoiceSheetHost::restoreSnapshot() {
    // After a restore the lines are snapshotted again at the short interval.
    if (snapshot.restore(sheet()))
        snapshotTimer->start(UnsavedSnapshot::ShortIntervalMs);
    window->refresh();
}

void InvoiceSheetHost::exit() {
    // The question is asked only for an unsaved sheet with lines. It defaults to No, and any
    // answer but Yes keeps the sheet and puts the cursor in the code box.
    if (sheet().lineCount() > 0 && !sheet().saved() &&
        session.prompter().message("This invoice is not saved. Do you want to exit?", "NOT Saved !",
                                   Prompter::Icon::None, Prompter::Buttons::YesNo,
                                   Prompter::Answer::No) != Prompter::Answer::Yes) {
        sheet().setFocus(SheetBox::Code);
        window->refresh();
        return;
    }
    // Inside the main window the frame closes, and with it the sheet.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (outer->inherits("QMdiSubWindow")) {
            outer->close();
            return;
        }
    }
    // Outside any sub-window the host closes itself, which still passes through closeEvent.
    close();
}

void InvoiceSheetHost::closeEvent(QCloseEvent* event) {
    // If the shop keeper stays with a pending payment, the close is refused and the timers keep
    // running.
    if (!sheet().confirmLeavingPayment()) {
        event->ignore();
        window->refresh();
        return;
    }
    sheet().setPaymentPending(false);
    // The timers stop so that no tick acts on a sheet that is going away.
    clockTimer->stop();
    numberTimer->stop();
    snapshotTimer->stop();
    // This is captured before leaveCount clears `counted`. A second close event, for example the
    // frame's and then the widget's, finds it false and emits nothing.
    const bool open = counted;
    leaveCount();
    event->accept();
    // A frame closes its widget too; the sheet says it is gone once.
    if (open)
        Q_EMIT closing();
}
