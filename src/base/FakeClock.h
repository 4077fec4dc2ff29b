#pragma once

#include "base/Clock.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 5, 9), QTime(10, 0)))
        : current(start) {}
    QDateTime now() const override { return current; }
    void set(const QDateTime& when) { current = when; }
    void advanceSeconds(qint64 seconds) { current = current.addSecs(seconds); }
    void advanceDays(qint64 days) { current = current.addDays(days); }

private:
    QDateTime current;
};
