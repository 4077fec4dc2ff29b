#pragma once

#include "printing/ReportPeriod.h"

#include <QWidget>

class QButtonGroup;
class QDateEdit;
class QLabel;

// The period of a report or a window: "&Today", "This &Month" or "Date &wise" with From and To
// (shown only for "Date &wise"), or From and To alone. Says `changed` when a choice or a date
// changes, not while it is being set.
class PeriodChooser : public QWidget {
    Q_OBJECT

public:
    enum class Choices { TodayMonthOrDates, DatesOnly };

    explicit PeriodChooser(Choices choices, QWidget* parent = nullptr);

    // The day "&Today" and "This &Month" count from.
    void setToday(const QDate& today) { day = today; }
    ReportPeriod period() const;
    void setPeriod(const ReportPeriod& period);
    // The dates From and To show, whichever choice is made.
    void setDates(const QDate& from, const QDate& to);
    ReportPeriod dates() const;
    // Where the keyboard starts: the chosen button, or From.
    QWidget* firstBox() const;
    // A window whose access keys take "w" names the date choice otherwise ("&Date wise").
    void setDatesCaption(const QString& caption);

Q_SIGNALS:
    void changed();

private:
    void showDates();
    void notify();

    QDate day = QDate::currentDate();
    QButtonGroup* choices = nullptr;
    QLabel* fromLabel = nullptr;
    QDateEdit* fromBox = nullptr;
    QLabel* toLabel = nullptr;
    QDateEdit* toBox = nullptr;
    bool setting = false;
};
