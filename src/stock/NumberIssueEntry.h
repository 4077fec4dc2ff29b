#pragma once

#include <QDate>
#include <QString>
#include <optional>

// The issue tab's boxes as they stand when "&Save" is pressed.
struct NumberIssueEntry {
    std::optional<long long> doctor; // none chosen
    QDate date;                      // the picker's day
    QString number;
    QString details;
    bool issue = true; // the status list: "Issue", else "Empty"
    QString amount;
    // The number's row was shown by Enter in the number box (for this doctor and day): the
    // save changes it. Otherwise the number is one believed free.
    bool shown = false;
};
