/*
 * Answers prompts without windows: each message is written to standard error and answered with the
 * preselected answer, and every text request gets no answer.
 */
#include "app/ConsolePrompter.h"

#include <QTextStream>

Prompter::Answer ConsolePrompter::message(const QString& text, const QString& title, Icon, Buttons,
                                          Answer preselected) {
    QTextStream(stderr) << title << ": " << text << Qt::endl;
    return preselected;
}

std::optional<QString> ConsolePrompter::input(const QString&, const QString&, const QString&,
                                              bool) {
    return std::nullopt;
}
