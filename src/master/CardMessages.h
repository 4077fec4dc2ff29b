#pragma once

#include <QString>

class Prompter;
class SqlError;

// The addition card's own failure messages: a typed code that is not a number or too large, a
// statement that failed and a printout that could not be sent.
class CardMessages {
public:
    static void codeNotNumber(Prompter& prompter);
    static void codeTooLarge(Prompter& prompter);
    static void statementFailed(Prompter& prompter, const SqlError& error);
    static void printFailed(Prompter& prompter, const QString& error);
};
