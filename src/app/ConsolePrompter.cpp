#include "app/ConsolePrompter.h"

#include <QTextStream>

Prompter::Answer ConsolePrompter::message(const QString& text, const QString& title, Icon,
                                          Buttons buttons) {
    QTextStream(stderr) << title << ": " << text << Qt::endl;
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}

std::optional<QString> ConsolePrompter::input(const QString&, const QString&, const QString&,
                                              bool) {
    return std::nullopt;
}
