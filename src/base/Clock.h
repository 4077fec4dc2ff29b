#pragma once

#include <QDate>
#include <QDateTime>

// Today and now, behind a seam so that day starts and month changes can be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};
