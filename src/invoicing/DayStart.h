#pragma once

#include <QDate>
#include <QString>
#include <functional>

class Session;

// What the opening of an invoice sheet does to the shop's day: the first sheet of a new
// working day (SettingsRow::StartedDay holds another day key) stores the new key, resets the
// session count and the local sale total, adds the month's year-report row, runs the data check,
// copies the data file and then posts the stock value (after the check, whose recount
// changes the stock). Every opening then keeps the working
// day key and today's profit (SettingsRow::WorkingDay and DayProfit) and the marker files in
// order.
class DayStart {
public:
    // The data check runs on the first sheet of a day; until it is given, nothing
    // runs. The invoice sheet's host gives it DataCheck::run.
    using DataCheck = std::function<void()>;

    explicit DayStart(Session& session);

    void setDataCheck(DataCheck check) { dataCheck = std::move(check); }

    // True when a new day was started. A failure is reported through the prompter
    // titled "Error Informartion" and ends the run there.
    bool run() const;

    QString dailyCopyFolder() const;

    // SettingsRow::MonthChecked holds an ISO date; older files hold month/day/year ("5/1/04").
    // Invalid when the text is neither.
    static QDate storedDate(const QString& text);

private:
    bool newDay() const;
    void startDay() const;
    void keepWorkingDay() const;
    void keepMarkerFiles() const;
    void copyDataFile() const;
    void fail(const QString& description) const;

    Session& session;
    DataCheck dataCheck;
};
