#pragma once

#include <QDateTime>
#include <QMutex>
#include <QString>

// The program's log: one line per failure and per event worth a support call (a session's
// start and end, a closing, a restore, a copy, an import, a command that changed many rows) in
// `<home>/Logs/shopdesk.log`, so a shop keeper can send it in. A line holds the time, the
// workstation, the kind and the text on one line, separated by tabs. Past `limit` bytes the file
// becomes `shopdesk.log.1` (the one older file kept) and a new one starts. Every line is opened,
// appended in one write and closed, and the rotation is made under a lock file, so counters of one
// home and worker threads write side by side. A default-made log is quiet: it writes nowhere.
// Writing never fails the program: a log that can not be written loses its line.
class EventLog {
public:
    enum class Kind { Failure, Session, Closing, Restore, Copy, Import, Change };

    static constexpr const char* FileName = "shopdesk.log";
    static constexpr qint64 DefaultLimit = 1024 * 1024;

    EventLog() = default;
    EventLog(QString folder, QString workstation, qint64 limit = DefaultLimit);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // `--verbose`: every line also goes to standard error.
    void setEcho(bool on) { echo = on; }
    // The log file's path; empty for a quiet log.
    QString path() const;
    // The older file a full log becomes.
    QString olderPath() const;

    void write(Kind kind, const QString& text);
    void failure(const QString& text) { write(Kind::Failure, text); }
    void session(const QString& text) { write(Kind::Session, text); }
    void closing(const QString& text) { write(Kind::Closing, text); }
    void restore(const QString& text) { write(Kind::Restore, text); }
    void copy(const QString& text) { write(Kind::Copy, text); }
    void dataImport(const QString& text) { write(Kind::Import, text); }
    // A command that changed many rows or whole tables, with what it changed.
    void change(const QString& text) { write(Kind::Change, text); }

    static QString kindText(Kind kind);
    // One line, without its end: `text` with its line breaks folded to " / " and its tabs to
    // spaces.
    static QString line(const QDateTime& at, const QString& workstation, Kind kind,
                        const QString& text);

private:
    // Whether `adding` bytes would take the file past its limit.
    bool full(qint64 adding) const;
    void append(const QByteArray& bytes) const;

    QString folder;
    QString workstation;
    qint64 limit = DefaultLimit;
    bool echo = false;
    QMutex writing;
};
