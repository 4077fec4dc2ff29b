/*
 * Each call is recorded first and then answered from its queue; with an empty queue, Ok buttons
 * get Ok, yes/no buttons get Yes, and inputs act as cancelled.
 */
#include "base/ScriptedPrompter.h"

Prompter::Answer ScriptedPrompter::message(const QString& text, const QString& title, Icon icon,
                                           Buttons buttons, Answer preselected) {
    recorded.append({text, title, icon, buttons, false, preselected});
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::Yes;
    }
    return Answer::Ok;
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title,
                                               const QString& /*initial*/, bool /*masked*/) {
    // An input is recorded as OkCancel with no icon; its initial text and masking are not kept.
    recorded.append({prompt, title, Icon::None, Buttons::OkCancel, true, Answer::Ok});
    if (!inputs.isEmpty())
        return inputs.dequeue();
    return std::nullopt;
}
