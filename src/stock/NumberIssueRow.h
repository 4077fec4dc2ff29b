#pragma once

#include <QDate>
#include <QString>

// One issued number (`DNumber`) as the list shows it.
struct NumberIssueRow {
    QDate date;
    long long number = 0;
    bool issued = false;
    QString name; // in capitals
    double amount = 0;
};
