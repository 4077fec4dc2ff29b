#pragma once

#include "base/Prompter.h"

// Prompts for commands run without windows: messages go to standard error, every question
// takes its preselected button, and an input (never a password) is a line read from standard
// input.
class ConsolePrompter final : public Prompter {
public:
    using Prompter::message;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer preselected) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override;
};
