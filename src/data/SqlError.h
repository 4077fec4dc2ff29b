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
    // A write began on a data file that its check found damaged.
    static constexpr int KnownDamaged = 0x1003;

    // The engine's primary result code (11 damaged image, 26 not a data file), 0 when unknown.
    // A server's failures carry the data file's code of the same meaning.
    int engineCode() const { return code; }
    bool meansDamagedFile() const { return code == 11 || code == 26; }
    bool meansServerGone() const { return code == ServerUnreachable; }

private:
    QString text;
    QString sql;
    int code;
};
