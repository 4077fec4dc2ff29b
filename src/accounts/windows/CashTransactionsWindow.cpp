/*
 * Shows cash figures and cash movements for a period chosen in the PeriodChooser, and opens the
 * cash reports. Each change of the chooser, and each saved correction, runs computeView. It reads
 * the summary from CashTransactions synchronously and puts each amount into a label found through
 * the figures hash, keyed by the names given in buildSummary. It then starts a ReportRead for the
 * movements, which fills the details grid when it finishes. Only one read is kept: starting a new
 * one destroys the previous read.
 */
#include "accounts/windows/CashTransactionsWindow.h"

#include "base/Clock.h"
#include "base/FormatPattern.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/PeriodChooser.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportRead.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowFrame.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Formats an amount with the pattern "0.00", the form every figure label and balance uses.
QString money(double value) {
    return FormatPattern::apply(value, "0.00");
}
} // namespace

CashTransactionsWindow::CashTransactionsWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), cash(session) {
    setWindowTitle("Cash Transactions");
    auto* column = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->addTab(buildSummary(), "&Summary");
    tabs->addTab(buildDetails(), "&Details");
    column->addWidget(tabs, 1);
    auto* closeRow = new QHBoxLayout;
    auto* closeButton = new QPushButton("Close", this);
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    closeRow->addStretch(1);
    closeRow->addWidget(closeButton);
    column->addLayout(closeRow);

    // The chooser and the grid must already exist, so this runs after both pages are built; the
    // dates range is preset to the last seven days while today's period is the one shown first.
    const QDate today = session.clock().today();
    duration->setToday(today);
    duration->setPeriod(ReportPeriod::today(today));
    duration->setDates(today.addDays(-7), today);
    duration->firstBox()->setFocus();
    computeView();
}

CashTransactionsWindow::~CashTransactionsWindow() = default;

QWidget* CashTransactionsWindow::buildSummary() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);

    auto* frame = new QGroupBox("Duration", page);
    auto* frameRow = new QHBoxLayout(frame);
    duration = new PeriodChooser(PeriodChooser::Choices::TodayMonthOrDates, frame);
    frameRow->addWidget(duration);
    frameRow->addStretch(1);
    connect(duration, &PeriodChooser::changed, this, [this] { computeView(); });
    column->addWidget(frame);

    auto* lines = new QGroupBox(page);
    auto* grid = new QGridLayout(lines);
    // The first string of each pair is both the label's object name and its key in figures;
    // showFigures and figure look labels up by the same strings.
    const QList<std::pair<QString, QString>> captionsOf{
        {"opening", "Opening Balance :"}, {"adjustment", "Adjustment of Opening Bal"},
        {"saleIncome", "Sale Income"},    {"saleReturn", "Sale Return"},
        {"received", "Received Amount"},  {"purchaseReturn", "Purchase Return"},
        {"payments", "Payments"},         {"expenses", "Expences"},
        {"closing", "Closing Balance "},
    };
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < captionsOf.size(); ++i) {
        auto* caption = new QLabel(captionsOf[i].second, lines);
        auto* amount = new QLabel("0.00", lines);
        amount->setObjectName(captionsOf[i].first);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        amount->setMinimumWidth(160);
        // Only the first row (opening) and the last row (closing) are bold.
        if (i == 0 || i == captionsOf.size() - 1) {
            caption->setFont(bold);
            amount->setFont(bold);
        }
        grid->addWidget(caption, i, 0);
        grid->addWidget(amount, i, 1);
        figures.insert(captionsOf[i].first, amount);
    }
    // The empty third column takes the spare width, keeping captions and amounts side by side.
    grid->setColumnStretch(2, 1);

    auto* reports = new QGroupBox("Reports", page);
    auto* reportColumn = new QVBoxLayout(reports);
    const QList<std::pair<QString, CashTransactions::Report>> commands{
        {"Cash Income", CashTransactions::Report::Income},
        {"Cash Payments", CashTransactions::Report::Payments},
        {"Expences", CashTransactions::Report::Expenses},
        {"All", CashTransactions::Report::All},
    };
    for (const auto& [caption, report] : commands) {
        auto* button = new QPushButton(caption, reports);
        // The report value is captured by copy, so each button opens its own report.
        connect(button, &QPushButton::clicked, this, [this, report] { openReport(report); });
        reportColumn->addWidget(button);
    }
    reportColumn->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(lines, 2);
    middle->addWidget(reports, 1);
    column->addLayout(middle);
    column->addStretch(1);
    return page;
}

QWidget* CashTransactionsWindow::buildDetails() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    grid = new ReportGrid(page);
    column->addWidget(grid, 1);

    auto* balances = new QGridLayout;
    todayOpening = new QLabel("0.00", page);
    todayClosing = new QLabel("0.00", page);
    balances->addWidget(new QLabel("Today Opening Balance :", page), 0, 0);
    balances->addWidget(todayOpening, 0, 1);
    balances->addWidget(new QLabel("Today Closing Balance :", page), 1, 0);
    balances->addWidget(todayClosing, 1, 1);
    auto* correctionLabel = new QLabel("Correct Todays Opening Balance :", page);
    correction = new QLineEdit("0", page);
    correction->setObjectName("correction");
    correction->setMaximumWidth(160);
    correctionLabel->setBuddy(correction);
    KeyFilterEdit::install(correction, KeyFilters::amountChars);
    auto* save = new QPushButton("Save", page);
    connect(save, &QPushButton::clicked, this, [this] { saveCorrection(); });
    connect(correction, &QLineEdit::returnPressed, this, [this] { saveCorrection(); });
    balances->addWidget(correctionLabel, 2, 0);
    balances->addWidget(correction, 2, 1);
    balances->addWidget(save, 2, 2);
    balances->setColumnStretch(3, 1);
    column->addLayout(balances);
    return page;
}

ReportPeriod CashTransactionsWindow::period() const {
    return duration->period();
}

void CashTransactionsWindow::computeView() {
    // Returns without effect until buildSummary has created the chooser.
    if (!duration)
        return;
    const ReportPeriod shown = period();
    try {
        showFigures(cash.summary(shown));
    } catch (const SqlError& error) {
        session.prompter().message(
            QString("The cash figures could not be read from %1: %2")
                .arg(session.dataLocation().describe(), FailureCause::of(error)),
            CashTransactions::Title, Prompter::Icon::Warning, Prompter::Buttons::Ok);
    }
    ReportParameters parameters;
    parameters.period = shown;
    // The old rows are cleared at once, so stale movements never sit under the new figures while
    // the read runs.
    grid->clear();
    // Assigning a new read destroys the previous one, and Qt drops its connections with it, so an
    // earlier read can no longer fill the grid.
    movementsRead =
        std::make_unique<ReportRead>(session, CashTransactions::movements(shown), parameters);
    connect(movementsRead.get(), &ReportRead::done, this,
            [this](const ReportResult& rows) { grid->showRows(rows); });
    connect(movementsRead.get(), &ReportRead::failed, this, [this](const QString& cause) {
        session.prompter().message(cause, CashTransactions::Title, Prompter::Icon::Warning,
                                   Prompter::Buttons::Ok);
    });
    movementsRead->start();
}

bool CashTransactionsWindow::readingMovements() const {
    // False when no read has been started or the last one has finished.
    return movementsRead && movementsRead->running();
}

void CashTransactionsWindow::showFigures(const CashSummary& shown) {
    const QList<std::pair<QString, double>> values{
        {"opening", shown.opening},       {"adjustment", shown.adjustment},
        {"saleIncome", shown.saleIncome}, {"saleReturn", shown.saleReturn},
        {"received", shown.received},     {"purchaseReturn", shown.purchaseReturn},
        {"payments", shown.payments},     {"expenses", shown.expenses},
        {"closing", shown.closing},
    };
    for (const auto& [name, value] : values)
        figures[name]->setText(money(value));
    // The details tab repeats the shown period's opening and closing balances.
    todayOpening->setText(money(shown.opening));
    todayClosing->setText(money(shown.closing));
}

QString CashTransactionsWindow::figure(const QString& name) const {
    const QLabel* label = figures.value(name);
    // An unknown name gives an empty string rather than failing.
    return label ? label->text() : QString();
}

void CashTransactionsWindow::openReport(CashTransactions::Report report) {
    const ReportPeriod shown = period();
    ReportDescription description = CashTransactions::report(report, shown);
    // The defaults are copied before the description is moved into the window, because the
    // moved-from description must not be read afterwards.
    const ReportParameters parameters = description.defaults;
    // Held in a QPointer, so lastReport becomes null once that window is gone.
    reportWindow = ReportWindow::open(this, session, std::move(description), parameters);
}

void CashTransactionsWindow::saveCorrection() {
    // The Save button and Return in the box both arrive here. Only a correction the logic accepts
    // resets the box to "0" and recomputes; a refused one stays in the box for editing.
    if (cash.saveCorrection(correction->text())) {
        correction->setText("0");
        computeView();
    }
}
