#pragma once

#include "base/Prompter.h"

// Prompts for commands run without windows: messages go to standard error and every
// question takes its first button.
class ConsolePrompter final : public Prompter {
public:
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override;
};
