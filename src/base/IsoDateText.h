#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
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

    // The stored texts: "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss".
    static QString of(const QDate& date) { return date.toString("yyyy-MM-dd"); }
    static QString of(const QDateTime& when) { return when.toString("yyyy-MM-dd HH:mm:ss"); }
};
