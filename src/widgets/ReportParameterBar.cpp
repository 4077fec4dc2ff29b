/*
 * Builds a row of inputs from a report's asks: a period with or without three radio buttons, a
 * combo of choices, and an editable, searchable combo filled from a database list. Each kind sets
 * its own members, left null when not asked, and values and setValues test those pointers first.
 * values starts from the parameters last given and overwrites only what the bar shows, so anything
 * it does not ask passes through. setValues raises `filling` so the signals its setters cause
 * never emit `changed`. A second ask of one kind replaces the member pointers, so only the last of
 * each kind is read.
 */
#include "widgets/ReportParameterBar.h"

#include "data/Database.h"
#include "data/SqlError.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// Button ids, matching the caption order in addPeriod.
constexpr int TodayChoice = 0;
constexpr int MonthChoice = 1;
constexpr int RangeChoice = 2;

QDateEdit* dateBox(QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setDisplayFormat(QStringLiteral("dd - MMM - yyyy"));
    box->setCalendarPopup(true);
    return box;
}
} // namespace

ReportParameterBar::ReportParameterBar(const QList<ReportAsk>& asks, const Database& db,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const ReportAsk& ask : asks) {
        switch (ask.kind) {
        case ReportAsk::Kind::Period:
            // Period brings the three buttons with From and To; DateRange brings From and To
            // alone.
            addPeriod(true);
            break;
        case ReportAsk::Kind::DateRange:
            addPeriod(false);
            break;
        case ReportAsk::Kind::Choice:
            addChoice(ask);
            break;
        case ReportAsk::Kind::Pick:
            addPick(ask, db);
            break;
        }
    }
    // The stretch keeps the inputs packed to the left.
    row->addStretch(1);
}

void ReportParameterBar::addPeriod(bool withChoices) {
    // The cast holds because the constructor gave the bar a QHBoxLayout.
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (withChoices) {
        periods = new QButtonGroup(this);
        const QStringList captions{"&Today", "This &Month", "Date &wise"};
        for (int i = 0; i < captions.size(); ++i) {
            auto* button = new QRadioButton(captions[i], this);
            periods->addButton(button, i);
            row->addWidget(button);
        }
        // No button is checked here; until one is, checkedId is -1, which values treats as the
        // dates choice.
        connect(periods, &QButtonGroup::idClicked, this, [this] { periodChosen(); });
    }
    fromLabel = new QLabel(QStringLiteral("From"), this);
    fromBox = dateBox(this);
    toLabel = new QLabel(QStringLiteral("To"), this);
    toBox = dateBox(this);
    fromLabel->setBuddy(fromBox);
    toLabel->setBuddy(toBox);
    row->addWidget(fromLabel);
    row->addWidget(fromBox);
    row->addWidget(toLabel);
    row->addWidget(toBox);
    connect(fromBox, &QDateEdit::dateChanged, this, [this] { notify(); });
    connect(toBox, &QDateEdit::dateChanged, this, [this] { notify(); });
}

void ReportParameterBar::addChoice(const ReportAsk& ask) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    auto* label = new QLabel(ask.caption, this);
    choiceBox = new QComboBox(this);
    choiceBox->addItems(ask.choices);
    label->setBuddy(choiceBox);
    row->addWidget(label);
    row->addWidget(choiceBox);
    // Also fires from setValues, where `filling` silences it.
    connect(choiceBox, &QComboBox::currentIndexChanged, this, [this] { notify(); });
}

void ReportParameterBar::addPick(const ReportAsk& ask, const Database& db) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    auto* label = new QLabel(ask.caption, this);
    pickBox = new QComboBox(this);
    // Editable so part of a name can be typed; NoInsert keeps typed text from becoming a new
    // entry.
    pickBox->setEditable(true);
    pickBox->setInsertPolicy(QComboBox::NoInsert);
    pickBox->setMinimumContentsLength(30);
    try {
        // Each entry shows its code and name joined by two spaces and keeps the code as item data.
        // Example: a row ("B01", "Main") shows "B01  Main", and values reads back code "B01" and
        // name "Main".
        for (const QVariantList& entry : db.rows(ask.listSql))
            pickBox->addItem(entry.value(0).toString() + "  " + entry.value(1).toString(),
                             entry.value(0));
    } catch (const SqlError&) {
        // An unreadable list leaves the box empty; the read that follows says why.
    }
    // Matching anywhere in the text lets a typed name find an entry whose code comes first.
    pickBox->completer()->setFilterMode(Qt::MatchContains);
    pickBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    label->setBuddy(pickBox);
    row->addWidget(label);
    row->addWidget(pickBox, 1);
    // activated fires only on a user's pick, not on setCurrentIndex from code.
    connect(pickBox, &QComboBox::activated, this, [this] { notify(); });
}

void ReportParameterBar::periodChosen() {
    // From and To show only for the dates choice.
    const bool range = periods->checkedId() == RangeChoice;
    for (QWidget* widget : {static_cast<QWidget*>(fromLabel), static_cast<QWidget*>(fromBox),
                            static_cast<QWidget*>(toLabel), static_cast<QWidget*>(toBox)})
        widget->setVisible(range);
    notify();
}

void ReportParameterBar::notify() {
    if (!filling)
        Q_EMIT changed();
}

ReportParameters ReportParameterBar::values() const {
    ReportParameters values = given;
    // A period is read only when the bar asked for one; without the button group the dates choice
    // is implied.
    if (fromBox) {
        const int chosen = periods ? periods->checkedId() : RangeChoice;
        if (chosen == TodayChoice)
            values.period = ReportPeriod::today(day);
        else if (chosen == MonthChoice)
            values.period = ReportPeriod::thisMonth(day);
        else
            values.period = ReportPeriod::range(fromBox->date(), toBox->date());
    }
    if (choiceBox)
        values.choice = choiceBox->currentIndex();
    // An index of -1, nothing picked, keeps the given code and name.
    if (pickBox && pickBox->currentIndex() >= 0) {
        values.code = pickBox->currentData();
        // Field 1 onward, so a name that itself holds two spaces stays whole.
        values.codeName = pickBox->currentText().section(QStringLiteral("  "), 1);
    }
    return values;
}

void ReportParameterBar::setValues(const ReportParameters& parameters) {
    filling = true;
    // Kept whole so values can return what the bar does not ask.
    given = parameters;
    if (fromBox) {
        fromBox->setDate(parameters.period.from);
        toBox->setDate(parameters.period.to);
    }
    if (periods) {
        const int chosen = parameters.period.kind == ReportPeriod::Kind::Today       ? TodayChoice
                           : parameters.period.kind == ReportPeriod::Kind::ThisMonth ? MonthChoice
                                                                                     : RangeChoice;
        // setChecked raises no idClicked, so visibility is set here directly.
        periods->button(chosen)->setChecked(true);
        const bool range = chosen == RangeChoice;
        fromLabel->setVisible(range);
        fromBox->setVisible(range);
        toLabel->setVisible(range);
        toBox->setVisible(range);
    }
    if (choiceBox)
        choiceBox->setCurrentIndex(parameters.choice);
    if (pickBox) {
        const int at = pickBox->findData(parameters.code);
        // A code not in the list gives -1, which leaves nothing picked.
        pickBox->setCurrentIndex(at);
    }
    filling = false;
}
