#pragma once

#include "base/Prompter.h"

class EventLog;

// The prompter a session hands out: every message goes on to the one that shows it, and each
// shown with the Critical or Warning icon (the program's failures, which name the file and
// the cause) is also written to the log as a failure, with its title.
class LoggingPrompter final : public Prompter {
public:
    explicit LoggingPrompter(Prompter& shown) : shown(shown) {}

    // No ownership kept; none logs nothing.
    void setLog(EventLog* to) { log = to; }

    using Prompter::message;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer preselected) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override {
        return shown.input(prompt, title, initial, masked);
    }

private:
    Prompter& shown;
    EventLog* log = nullptr;
};
