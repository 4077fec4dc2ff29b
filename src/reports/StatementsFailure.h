#pragma once

#include <QString>

class Session;
class SqlError;

// A read of the statements window that failed, said once with the data file and its cause.
namespace StatementsFailure {
void say(Session& session, const QString& what, const SqlError& error);
}
