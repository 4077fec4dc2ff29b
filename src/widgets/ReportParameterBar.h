#pragma once

#include "printing/ReportAsk.h"
#include "printing/ReportParameters.h"

#include <QWidget>

class Database;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;

// The bar over a report's grid that asks what its description asks for: the period (today,
// this month or From..To), a choice among the report's kinds, an entry of a list (a bank, a
// party). Any change says `changed` once the values are whole.
class ReportParameterBar : public QWidget {
    Q_OBJECT

public:
    ReportParameterBar(const QList<ReportAsk>& asks, const Database& db, QWidget* parent = nullptr);

    // The values shown; what the bar does not ask keeps the value it was given.
    ReportParameters values() const;
    void setValues(const ReportParameters& parameters);
    // The day "&Today" and "This &Month" count from.
    void setToday(const QDate& today) { day = today; }

Q_SIGNALS:
    void changed();

private:
    void addPeriod(bool withChoices);
    void addChoice(const ReportAsk& ask);
    void addPick(const ReportAsk& ask, const Database& db);
    void periodChosen();
    void notify();

    QDate day = QDate::currentDate();
    ReportParameters given;
    QButtonGroup* periods = nullptr;
    QDateEdit* fromBox = nullptr;
    QDateEdit* toBox = nullptr;
    QLabel* fromLabel = nullptr;
    QLabel* toLabel = nullptr;
    QComboBox* choiceBox = nullptr;
    QComboBox* pickBox = nullptr;
    bool filling = false;
};
