#include "widgets/ReportParameterBar.h"

#include "data/Database.h"
#include "data/SqlError.h"
#include "widgets/PeriodChooser.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>

ReportParameterBar::ReportParameterBar(const QList<ReportAsk>& asks, const Database& db,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const ReportAsk& ask : asks) {
        switch (ask.kind) {
        case ReportAsk::Kind::Period:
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
    row->addStretch(1);
}

void ReportParameterBar::addPeriod(bool withChoices) {
    periods = new PeriodChooser(withChoices ? PeriodChooser::Choices::TodayMonthOrDates
                                            : PeriodChooser::Choices::DatesOnly,
                                this);
    static_cast<QHBoxLayout*>(layout())->addWidget(periods);
    connect(periods, &PeriodChooser::changed, this, [this] { notify(); });
}

void ReportParameterBar::setToday(const QDate& today) {
    if (periods)
        periods->setToday(today);
}

void ReportParameterBar::addChoice(const ReportAsk& ask) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    auto* label = new QLabel(ask.caption, this);
    choiceBox = new QComboBox(this);
    choiceBox->addItems(ask.choices);
    label->setBuddy(choiceBox);
    row->addWidget(label);
    row->addWidget(choiceBox);
    connect(choiceBox, &QComboBox::currentIndexChanged, this, [this] { notify(); });
}

void ReportParameterBar::addPick(const ReportAsk& ask, const Database& db) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    auto* label = new QLabel(ask.caption, this);
    pickBox = new QComboBox(this);
    pickBox->setEditable(true);
    pickBox->setInsertPolicy(QComboBox::NoInsert);
    pickBox->setMinimumContentsLength(30);
    try {
        for (const QVariantList& entry : db.rows(ask.listSql))
            pickBox->addItem(entry.value(0).toString() + "  " + entry.value(1).toString(),
                             entry.value(0));
    } catch (const SqlError&) {
        // An unreadable list leaves the box empty; the read that follows says why.
    }
    pickBox->completer()->setFilterMode(Qt::MatchContains);
    pickBox->completer()->setCompletionMode(QCompleter::PopupCompletion);
    label->setBuddy(pickBox);
    row->addWidget(label);
    row->addWidget(pickBox, 1);
    connect(pickBox, &QComboBox::activated, this, [this] { notify(); });
}

void ReportParameterBar::notify() {
    if (!filling)
        Q_EMIT changed();
}

ReportParameters ReportParameterBar::values() const {
    ReportParameters values = given;
    if (periods)
        values.period = periods->period();
    if (choiceBox)
        values.choice = choiceBox->currentIndex();
    if (pickBox && pickBox->currentIndex() >= 0) {
        values.code = pickBox->currentData();
        values.codeName = pickBox->currentText().section(QStringLiteral("  "), 1);
    }
    return values;
}

void ReportParameterBar::setValues(const ReportParameters& parameters) {
    filling = true;
    given = parameters;
    if (periods)
        periods->setPeriod(parameters.period);
    if (choiceBox)
        choiceBox->setCurrentIndex(parameters.choice);
    if (pickBox) {
        const int at = pickBox->findData(parameters.code);
        pickBox->setCurrentIndex(at);
    }
    filling = false;
}
