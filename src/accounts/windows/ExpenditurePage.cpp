/*
 * Records expenses in the entry row and lists them by head, date, month or year. A criterion
 * becomes an `ExpenseView` given to `expenses`, and the grid, total and profit panel are then read
 * back for that view. After a save, `fillLists` refreshes the three lists under the `filling`
 * flag, so `criterionChosen` does nothing while they are rebuilt. The event filter moves focus on
 * Enter and Up, keeps keys out of the lists, and unlocks the serial box on double-click.
 */
#include "accounts/windows/ExpenditurePage.h"

#include "accounts/ExpenseReports.h"
#include "base/Clock.h"
#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The values are the radio buttons' ids in `buildSearch`, in the same order.
enum Criterion { ByCode, ByDate, ByMonth, ByYear };

QLineEdit* entryBox(QWidget* parent, const QString& name) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(name);
    return made;
}

} // namespace

ExpenditurePage::ExpenditurePage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), expenses(session) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildEntry());
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildSearch());
    middle->addWidget(buildPanel());
    middle->addStretch(1);
    column->addLayout(middle);
    grid = new ReportGrid(this);
    grid->setObjectName("expenseGrid");
    column->addWidget(grid, 1);
    auto* bottom = new QHBoxLayout;
    total = new QLabel(this);
    total->setObjectName("expenseTotal");
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
    auto* reportButton = new QPushButton("REPORT", this);
    connect(reportButton, &QPushButton::clicked, this, [this] { openReport(); });
    bottom->addWidget(total, 1);
    bottom->addWidget(reportButton);
    column->addLayout(bottom);

    // The expenses are opened before the lists are filled and the next serial is read.
    expenses.open();
    fillLists();
    heads->setCurrentText(expenses.headsText());
    serial->setText(QString::number(expenses.nextSerial()));
    date->setDate(session.clock().today());
    searchDate->setDate(session.clock().today());
    // Setting the check in code does not emit `idClicked`, so the view is chosen explicitly next.
    criteria->button(ByDate)->setChecked(true);
    criterionChosen();
    code->setFocus();
}

QWidget* ExpenditurePage::buildEntry() {
    auto* frame = new QWidget(this);
    auto* row = new QGridLayout(frame);
    serial = entryBox(frame, "serial");
    // The serial stays read-only until a double-click unlocks it, which lets an existing entry be
    // loaded.
    serial->setReadOnly(true);
    serial->installEventFilter(this);
    code = entryBox(frame, "code");
    // Code and amount take only numbers through the checked-number key filter.
    KeyFilterEdit::install(code, KeyFilters::checkedNumber);
    expression = entryBox(frame, "expression");
    date = new QDateEdit(frame);
    date->setObjectName("date");
    date->setDisplayFormat("dd-MMM-yyyy");
    date->setCalendarPopup(true);
    details = entryBox(frame, "details");
    amount = entryBox(frame, "amount");
    KeyFilterEdit::install(amount, KeyFilters::checkedNumber);
    saveButton = new QPushButton("Save", frame);
    // Each label is in row 0 above its box in row 1, column by column. Every box is filtered for
    // the Enter and Up moves.
    const QList<std::pair<QString, QWidget*>> boxes{
        {"Serial No:", serial}, {"Code:", code},       {"Expression:", expression},
        {"Date:", date},        {"Details:", details}, {"Amount:", amount},
    };
    for (int i = 0; i < boxes.size(); ++i) {
        auto* label = new QLabel(boxes[i].first, frame);
        label->setBuddy(boxes[i].second);
        row->addWidget(label, 0, i);
        row->addWidget(boxes[i].second, 1, i);
        boxes[i].second->installEventFilter(this);
    }
    // Save sits in the column after the last box.
    row->addWidget(saveButton, 1, static_cast<int>(boxes.size()));
    row->setColumnStretch(2, 2);
    row->setColumnStretch(4, 3);
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    // When the serial box is left, an unlocked serial loads its entry.
    connect(serial, &QLineEdit::editingFinished, this, [this] { serialLeft(); });
    return frame;
}

QWidget* ExpenditurePage::buildSearch() {
    auto* frame = new QGroupBox("Search Criterea", this);
    auto* rows = new QGridLayout(frame);
    criteria = new QButtonGroup(this);
    heads = new QComboBox(frame);
    searchDate = new QDateEdit(frame);
    searchDate->setDisplayFormat("dd-MMM-yyyy");
    searchDate->setCalendarPopup(true);
    months = new QComboBox(frame);
    years = new QComboBox(frame);
    const QList<std::pair<QString, QWidget*>> choices{
        {"Code", heads}, {"Date", searchDate}, {"Month", months}, {"Year", years}};
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QRadioButton(choices[i].first, frame);
        // The id is the list index, matching `Criterion`.
        criteria->addButton(button, i);
        rows->addWidget(button, i, 0);
        rows->addWidget(choices[i].second, i, 1);
    }
    // `activated` fires only on a user's choice, not on the refills in `fillLists`.
    for (QComboBox* list : {heads, months, years}) {
        list->setMinimumContentsLength(18);
        list->installEventFilter(this);
        connect(list, &QComboBox::activated, this, [this] { criterionChosen(); });
    }
    // Changing the search date, by hand or in code, chooses the view again.
    connect(searchDate, &QDateEdit::dateChanged, this, [this] { criterionChosen(); });
    connect(criteria, &QButtonGroup::idClicked, this, [this] { criterionChosen(); });
    return frame;
}

QWidget* ExpenditurePage::buildPanel() {
    panel = new QGroupBox(this);
    panel->setObjectName("profitPanel");
    auto* rows = new QGridLayout(panel);
    panelHeading = new QLabel(panel);
    panelCaption = new QLabel(panel);
    income = new QLabel(panel);
    spent = new QLabel(panel);
    net = new QLabel(panel);
    income->setObjectName("income");
    spent->setObjectName("expenses");
    net->setObjectName("netProfit");
    panelHeading->setObjectName("panelHeading");
    panelCaption->setObjectName("panelCaption");
    rows->addWidget(panelHeading, 0, 0, 1, 2);
    rows->addWidget(panelCaption, 1, 0, 1, 2);
    const QList<std::pair<QString, QLabel*>> lines{
        {"INCOME", income}, {"EXPNECES", spent}, {"NET PROFIT", net}};
    for (int i = 0; i < lines.size(); ++i) {
        rows->addWidget(new QLabel(lines[i].first, panel), i + 2, 0);
        lines[i].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lines[i].second->setMinimumWidth(120);
        rows->addWidget(lines[i].second, i + 2, 1);
    }
    return panel;
}

void ExpenditurePage::fillLists() {
    // `criterionChosen` returns at once while this flag is set.
    filling = true;
    const QString head = heads->currentText();
    heads->clear();
    heads->addItems(expenses.heads());
    // The previous choice is selected again when the new list still holds it.
    heads->setCurrentText(head);
    const QString month = months->currentText();
    months->clear();
    months->addItems(expenses.months());
    const QDate today = session.clock().today();
    // With no previous month, today's month is chosen in English with its year after " ,  ". It is
    // selected only if `expenses.months()` gives text of exactly that form.
    months->setCurrentText(month.isEmpty() ? QLocale(QLocale::English).monthName(today.month()) +
                                                 " ,  " + QString::number(today.year())
                                           : month);
    const QString year = years->currentText();
    years->clear();
    years->addItems(expenses.years());
    years->setCurrentText(year);
    filling = false;
}

void ExpenditurePage::criterionChosen() {
    if (filling)
        return;
    // `checkedId` is -1 when no button is checked, which falls to the date view below.
    const int chosen = criteria->checkedId();
    // Only the chosen criterion's input is enabled.
    heads->setEnabled(chosen == ByCode);
    searchDate->setEnabled(chosen == ByDate);
    months->setEnabled(chosen == ByMonth);
    years->setEnabled(chosen == ByYear);
    const QDate today = session.clock().today();
    switch (chosen) {
    case ByCode:
        showView(ExpenseView::ofHeadEntry(heads->currentText(), today));
        return;
    case ByMonth:
        // If the month text gives no view, the grid and panel stay as they were.
        if (const auto view = ExpenseView::ofMonthEntry(months->currentText()))
            showView(*view);
        return;
    case ByYear: {
        bool ok = false;
        // A year text that is not a number leaves the view unchanged.
        const int year = years->currentText().toInt(&ok);
        if (ok)
            showView(ExpenseView::year(year));
        return;
    }
    default:
        showView(ExpenseView::onDate(searchDate->date()));
    }
}

void ExpenditurePage::showView(const ExpenseView& view) {
    // The view is stored in `expenses` first; the grid and panel are read from it.
    expenses.choose(view);
    showRows();
    showPanel();
}

void ExpenditurePage::showRows() {
    const ReportDescription rows = expenses.grid();
    try {
        // On a failed read the grid and total are emptied, and the message names the data
        // location.
        const ReportResult read = rows.read(Database(session), rows.defaults);
        grid->showRows(read);
        total->setText(ExpenseReports::totalLine(read));
    } catch (const SqlError& error) {
        grid->clear();
        total->clear();
        session.prompter().message(
            QString("The expenses could not be read from %1: %2")
                .arg(session.dataLocation().describe(), FailureCause::of(error)),
            Expenses::Title, Prompter::Icon::Warning, Prompter::Buttons::Ok);
    }
}

void ExpenditurePage::showPanel() {
    const ProfitPanel& shown = expenses.panel();
    // The profit panel is hidden when the view has none.
    panel->setVisible(shown.shown);
    panelHeading->setText(shown.heading);
    panelCaption->setText(shown.caption);
    income->setText(shown.incomeText());
    spent->setText(shown.expensesText());
    net->setText(shown.netText());
}

QLineEdit* ExpenditurePage::box(const QString& name) const {
    // Finds the entry boxes by the names given in `entryBox`.
    return findChild<QLineEdit*>(name);
}

QString ExpenditurePage::totalLine() const {
    return total->text();
}

Expenses::Entry ExpenditurePage::entry() const {
    return {serial->text(), code->text(),    expression->text(),
            date->date(),   details->text(), amount->text()};
}

void ExpenditurePage::clearEntry() {
    // The serial is locked again and shows the next number; amount restarts at "0".
    serial->setReadOnly(true);
    serial->setText(QString::number(expenses.nextSerial()));
    code->clear();
    details->clear();
    expression->clear();
    amount->setText("0");
    code->setFocus();
}

void ExpenditurePage::save() {
    // Whether or not the save went through, a refused code or amount gets the focus with its text
    // selected.
    const Expenses::Saved saved = expenses.save(entry());
    // A refused number stays as typed, with the cursor back in its box.
    if (saved.refused != Expenses::Saved::Box::None) {
        QLineEdit* refused = saved.refused == Expenses::Saved::Box::Code ? code : amount;
        refused->setFocus();
        refused->selectAll();
    }
    // A save that is not done leaves every box as typed.
    if (!saved.done)
        return;
    // The lists are refilled because a new entry may add a head, month or year. Then the entry is
    // cleared and the same view is re-read.
    fillLists();
    clearEntry();
    showRows();
    showPanel();
}

void ExpenditurePage::codeEntered() {
    // The expression box gets the head name for the typed code.
    expression->setText(expenses.headName(code->text()));
}

void ExpenditurePage::serialLeft() {
    // A locked serial loads nothing. An unknown serial leaves the boxes as they are.
    if (serial->isReadOnly())
        return;
    if (const auto loaded = expenses.load(serial->text())) {
        code->setText(loaded->code);
        expression->setText(loaded->expression);
        date->setDate(loaded->date);
        details->setText(loaded->details);
        amount->setText(loaded->amount);
    }
}

void ExpenditurePage::openReport() {
    const ReportDescription printed = expenses.report();
    reportWindow = ReportWindow::open(this, session, printed, printed.defaults);
}

bool ExpenditurePage::eventFilter(QObject* watched, QEvent* event) {
    // A double-click unlocks the serial; the event still goes on to the box.
    if (event->type() == QEvent::MouseButtonDblClick && watched == serial) {
        serial->setReadOnly(false);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The lists are chosen from, never typed into.
    if (watched == heads || watched == months || watched == years)
        return !key->text().isEmpty() && key->key() != Qt::Key_Tab;
    // Enter moves along serial, code, expression, details, amount, then Save; from the date it
    // goes to details. On the code box it first fills the expression.
    const bool enter = EnterKey::is(key->key());
    if (enter) {
        QWidget* next = nullptr;
        if (watched == serial)
            next = code;
        else if (watched == code) {
            codeEntered();
            next = expression;
        } else if (watched == expression)
            next = details;
        else if (watched == date)
            next = details;
        else if (watched == details)
            next = amount;
        else if (watched == amount)
            next = saveButton;
        // Enter on any other watched widget is passed on unchanged.
        if (next) {
            next->setFocus();
            return true;
        }
    }
    // Up from details or expression goes back to the date.
    if (key->key() == Qt::Key_Up && (watched == details || watched == expression)) {
        date->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
