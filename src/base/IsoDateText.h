#pragma once

#include <QDate>
#include <QStringView>
#include <QTime>

// A date as the data file stores it: "yyyy-MM-dd", optionally followed by a space (or "T")
// and "HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz". Kept as date and time apart, so that no time
// zone can shift a stored wall-clock time.
struct IsoDateText {
    QDate date;
    QTime time; // midnight when the text has no time

    bool isValid() const { return date.isValid(); }

    // Invalid unless the whole text is a real date (and time) in that form.
    static IsoDateText parse(QStringView text);
};
