#include "base/LoggingPrompter.h"

#include "base/EventLog.h"

Prompter::Answer LoggingPrompter::message(const QString& text, const QString& title, Icon icon,
                                          Buttons buttons, Answer preselected) {
    // Written before it is shown: a message box waits for the shop keeper, and the program
    // may not outlive it.
    if (log && (icon == Icon::Critical || icon == Icon::Warning))
        log->failure(title.isEmpty() ? text : title + ": " + text);
    return shown.message(text, title, icon, buttons, preselected);
}
