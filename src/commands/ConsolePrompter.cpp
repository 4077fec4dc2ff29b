#include "commands/ConsolePrompter.h"

#include <QTextStream>
#include <iostream>
#include <string>

Prompter::Answer ConsolePrompter::message(const QString& text, const QString& title, Icon, Buttons,
                                          Answer preselected) {
    QTextStream(stderr) << title << ": " << text << Qt::endl;
    return preselected;
}

std::optional<QString> ConsolePrompter::input(const QString& prompt, const QString&, const QString&,
                                              bool masked) {
    // A password is never read from a console that would show it.
    if (masked)
        return std::nullopt;
    QTextStream(stderr) << prompt << ' ' << Qt::flush;
    // One line at a time through the stream ConsolePassword reads too, so that questions
    // asked one after another (a piped answer each) each get their own line.
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}
