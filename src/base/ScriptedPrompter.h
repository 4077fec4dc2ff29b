#pragma once

#include "base/Prompter.h"

#include <QList>
#include <QQueue>

// Records every prompt and answers from a script; used by tests and by scripted runs.
// With an empty script, messages answer Ok/Yes and inputs are cancelled.
class ScriptedPrompter final : public Prompter {
public:
    struct Call {
        QString text;
        QString title;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        bool isInput = false;
        Answer preselected = Answer::Ok;
    };

    using Prompter::message;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer preselected) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override;

    void queueAnswer(Answer answer) { answers.enqueue(answer); }
    void queueInput(std::optional<QString> text) { inputs.enqueue(std::move(text)); }

    const QList<Call>& calls() const { return recorded; }
    int count() const { return static_cast<int>(recorded.size()); }
    const Call& last() const { return recorded.constLast(); }
    void clear() { recorded.clear(); }

private:
    QList<Call> recorded;
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;
};
