/*
 * Lets a window pick a report period, either through three radio buttons (today, this month,
 * dates) with From and To shown only for dates, or through the two date boxes alone. The radio
 * group exists only in the first form, so every method checks `choices` for null and treats its
 * absence as the dates choice. Clicks and date edits both go through notify, which stays silent
 * while setPeriod or setDates raise `setting`, so changes made in code never emit `changed`.
 */
#include "widgets/PeriodChooser.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace {
// Button ids in the group; each button gets its caption's index as its id, so the caption order in
// the constructor must match these.
constexpr int TodayChoice = 0;
constexpr int MonthChoice = 1;
constexpr int DatesChoice = 2;

QDateEdit* dateBox(QWidget* parent) {
    auto* box = new QDateEdit(parent);
    box->setDisplayFormat(QStringLiteral("dd - MMM - yyyy"));
    box->setCalendarPopup(true);
    return box;
}
} // namespace

PeriodChooser::PeriodChooser(Choices shown, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (shown == Choices::TodayMonthOrDates) {
        choices = new QButtonGroup(this);
        const QStringList captions{"&Today", "This &Month", "Date &wise"};
        for (int i = 0; i < captions.size(); ++i) {
            auto* button = new QRadioButton(captions[i], this);
            choices->addButton(button, i);
            row->addWidget(button);
        }
        // A fresh chooser starts on today, so the showDates call at the end of the constructor
        // hides From and To.
        choices->button(TodayChoice)->setChecked(true);
        // Any click, even on the button already checked, updates visibility and emits changed.
        connect(choices, &QButtonGroup::idClicked, this, [this] {
            showDates();
            notify();
        });
        row->addSpacing(12);
    }
    fromLabel = new QLabel(QStringLiteral("From"), this);
    fromBox = dateBox(this);
    toLabel = new QLabel(QStringLiteral("To"), this);
    toBox = dateBox(this);
    fromLabel->setBuddy(fromBox);
    toLabel->setBuddy(toBox);
    for (QWidget* widget : {static_cast<QWidget*>(fromLabel), static_cast<QWidget*>(fromBox),
                            static_cast<QWidget*>(toLabel), static_cast<QWidget*>(toBox)})
        row->addWidget(widget);
    connect(fromBox, &QDateEdit::dateChanged, this, [this] { notify(); });
    connect(toBox, &QDateEdit::dateChanged, this, [this] { notify(); });
    // In the three-button form this hides the date boxes; in the dates-only form they stay
    // visible.
    showDates();
}

ReportPeriod PeriodChooser::period() const {
    // With no button group the dates choice is implied, and the date boxes are read only for that
    // choice.
    const int chosen = choices ? choices->checkedId() : DatesChoice;
    if (chosen == TodayChoice)
        return ReportPeriod::today(day);
    if (chosen == MonthChoice)
        return ReportPeriod::thisMonth(day);
    return ReportPeriod::range(fromBox->date(), toBox->date());
}

void PeriodChooser::setPeriod(const ReportPeriod& period) {
    // The flag silences the dateChanged signals the boxes raise below.
    setting = true;
    // The boxes take the period's dates even for today or this month, so switching to dates later
    // starts from them.
    fromBox->setDate(period.from);
    toBox->setDate(period.to);
    if (choices) {
        const int chosen = period.kind == ReportPeriod::Kind::Today       ? TodayChoice
                           : period.kind == ReportPeriod::Kind::ThisMonth ? MonthChoice
                                                                          : DatesChoice;
        choices->button(chosen)->setChecked(true);
    }
    // Checking a button from code raises no idClicked, so visibility is updated here.
    showDates();
    setting = false;
}

// Only the boxes change; the checked button stays, so with today checked the new dates are kept
// but hidden.
void PeriodChooser::setDates(const QDate& from, const QDate& to) {
    setting = true;
    fromBox->setDate(from);
    toBox->setDate(to);
    setting = false;
}

ReportPeriod PeriodChooser::dates() const {
    return ReportPeriod::range(fromBox->date(), toBox->date());
}

QWidget* PeriodChooser::firstBox() const {
    if (choices)
        return choices->checkedButton();
    return fromBox;
}

// Does nothing in the dates-only form, where no button carries the caption.
void PeriodChooser::setDatesCaption(const QString& caption) {
    if (choices)
        choices->button(DatesChoice)->setText(caption);
}

void PeriodChooser::showDates() {
    const bool dates = !choices || choices->checkedId() == DatesChoice;
    for (QWidget* widget : {static_cast<QWidget*>(fromLabel), static_cast<QWidget*>(fromBox),
                            static_cast<QWidget*>(toLabel), static_cast<QWidget*>(toBox)})
        widget->setVisible(dates);
}

void PeriodChooser::notify() {
    if (!setting)
        Q_EMIT changed();
}
