#pragma once

#include <QString>

class Session;

// The settings rows that the start and the login rest on, read before the main window opens.
// A read that fails never counts as "no password": it ends the start, and the login is asked
// for.
class StartSettings {
public:
    static constexpr const char* Title = "Data Validation";

    explicit StartSettings(const Session& session);

    // Why the settings can not be read, in a shop keeper's words: the data file, the cause and
    // the newest checked copy to put in its place; empty when every settings row reads.
    QString unreadable() const;
    // Whether the start asks for the login: the main password lock's row, or its default when
    // the row is missing; also when the row can not be read.
    bool loginRequired() const;

private:
    QString copyAdvice() const;

    const Session& session;
};
