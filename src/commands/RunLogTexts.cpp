/*
 * Builds the log lines for a start and an end, naming the command after the program only when one
 * is given.
 */
#include "commands/RunLogTexts.h"

QString RunLogTexts::started(const QString& command, const QString& where) {
    return QString("ShopDesk %1%2 started on '%3'.")
        .arg(SHOPDESK_VERSION, command.isEmpty() ? QString() : " " + command, where);
}

QString RunLogTexts::ended(const QString& command, int code) {
    // For "restore" and code 0 the line is "ShopDesk restore ended with exit code 0."
    return QString("ShopDesk%1 ended with exit code %2.")
        .arg(command.isEmpty() ? QString() : " " + command)
        .arg(code);
}
