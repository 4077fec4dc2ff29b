#pragma once

#include <QString>
#include <stdexcept>

// A statement that failed, with the engine's own description.
class SqlError : public std::runtime_error {
public:
    SqlError(const QString& description, const QString& statement, int engineCode = 0)
        : std::runtime_error(description.toStdString()), text(description), sql(statement),
          code(engineCode) {}

    const QString& description() const { return text; }
    const QString& statement() const { return sql; }
    // The server could not be reached, or the connection to it broke.
    static constexpr int ServerUnreachable = 0x1000;
    // A write began while the session works on an old closing's data.
    static constexpr int OldData = 0x1001;
    // A counter's statement ran past the server's time limit for it and was stopped.
    static constexpr int ServerTimeLimit = 0x1002;
    // That limit (DataConnection sets it on a counter's connection).
    static constexpr int ServerTimeLimitMs = 60000;
    // A write began on a data file that its check found damaged.
    static constexpr int KnownDamaged = 0x1003;
    // A commit was sent to a server whose answer never came, and the server could not be
    // asked afterwards whether it took: commitMark() names the transaction's mark.
    static constexpr int OutcomeUnknown = 0x1004;
    // A write began on data of a newer format than this counter's program writes.
    static constexpr int OlderProgram = 0x1005;

    // A commit whose outcome is unknown, with the mark its transaction wrote.
    static SqlError outcomeUnknownOf(const SqlError& lost, const QString& mark) {
        SqlError unknown(lost.description(), lost.statement(), OutcomeUnknown);
        unknown.mark = mark;
        return unknown;
    }

    // The engine's primary result code (11 damaged image, 26 not a data file), 0 when unknown.
    // A server's failures carry the data file's code of the same meaning.
    int engineCode() const { return code; }
    bool meansDamagedFile() const { return code == 11 || code == 26; }
    bool meansServerGone() const { return code == ServerUnreachable; }
    bool outcomeUnknown() const { return code == OutcomeUnknown; }
    // The mark of the transaction whose outcome is unknown; empty for any other failure.
    const QString& commitMark() const { return mark; }

private:
    QString text;
    QString sql;
    int code;
    QString mark;
};
