#pragma once

#include "base/ScriptedPrompter.h"

#include <memory>

// A prompter whose script starts afresh for each step of a scripted run, so answers a step
// queued and did not use never reach the next one. What the step was asked stays readable
// until the next step begins.
class StepPrompter final : public Prompter {
public:
    using Prompter::message;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer preselected) override {
        return script->message(text, title, icon, buttons, preselected);
    }
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override {
        return script->input(prompt, title, initial, masked);
    }

    // The script of the next step, empty: every question answers Yes, every input is cancelled.
    ScriptedPrompter& next() {
        script = std::make_unique<ScriptedPrompter>();
        return *script;
    }
    // The step's script, to queue the answers of its next questions.
    ScriptedPrompter& current() { return *script; }
    const ScriptedPrompter& current() const { return *script; }

private:
    std::unique_ptr<ScriptedPrompter> script = std::make_unique<ScriptedPrompter>();
};
