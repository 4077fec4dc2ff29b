#pragma once

#include <QDate>
#include <QString>

class Session;

// What the opening of an invoice sheet does to the shop's day: the first sheet of a new
// working day (SettingsRow::StartedDay holds another day key) stores the new key, resets the
// session count and the local sale total and adds the month's year-report row. Every opening
// then keeps the working day key and today's profit (SettingsRow::WorkingDay and DayProfit)
// and the marker files in order. This is the quick part, done before the sheet shows; the
// work on the whole file (the checks, the stock value and the daily copy) is DayStartWork's,
// which the sheet's host starts off the window's thread when a new day was started.
class DayStart {
public:
    explicit DayStart(Session& session);

    // True when a new day was started, or when the file turned out damaged: the work on the
    // whole file (DayStartWork) is then due, and its check says so. Any other failure is
    // reported through the prompter titled "Error Informartion" and ends the run there.
    bool run() const;

    // SettingsRow::MonthChecked holds an ISO date; older files hold month/day/year ("5/1/04").
    // Invalid when the text is neither.
    static QDate storedDate(const QString& text);

private:
    bool newDay() const;
    void startDay() const;
    void keepWorkingDay() const;
    void keepMarkerFiles() const;
    void fail(const QString& description) const;

    Session& session;
};
