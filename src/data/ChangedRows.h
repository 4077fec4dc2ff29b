#pragma once

#include <QList>
#include <QPair>
#include <QString>

class DataEngine;
class Session;

// The rows a command that changes many rows or whole tables changed, table by table, counted
// by the session's engine while this lives, for the line the command writes in the log once it
// has committed. Counts nest: a command run by another counts into its own.
class ChangedRows {
public:
    ChangedRows(const Session& session, QString command);
    ~ChangedRows();
    ChangedRows(const ChangedRows&) = delete;
    ChangedRows& operator=(const ChangedRows&) = delete;

    // A statement that changed `rows` rows: its table is read from its text.
    void add(const QString& statement, long long rows);
    long long total() const;
    // "<command>: stock 2000 rows, invoice 35 rows changed", or "... no rows changed".
    QString text() const;
    // Writes the text to the session's log, with `detail` after it.
    void log(const QString& detail = {}) const;

private:
    const Session& session;
    QString command;
    DataEngine* engine = nullptr;
    ChangedRows* outer = nullptr;
    QList<QPair<QString, long long>> tables;
};
