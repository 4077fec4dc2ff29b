#pragma once

#include <QString>
#include <optional>

// Every message box, question and input box of the program goes through a Prompter,
// so that logic classes can be tested with scripted answers.
class Prompter {
public:
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompter() = default;

    virtual Answer message(const QString& text, const QString& title, Icon icon,
                           Buttons buttons) = 0;
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial, bool masked) = 0;

    void inform(const QString& text, const QString& title, Icon icon = Icon::Information) {
        message(text, title, icon, Buttons::Ok);
    }
    bool askYesNo(const QString& text, const QString& title, Icon icon = Icon::Question) {
        return message(text, title, icon, Buttons::YesNo) == Answer::Yes;
    }
};
