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

    // `preselected` is the button that Enter presses (Yes, or No for the careful questions).
    virtual Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                           Answer preselected) = 0;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons) {
        return message(text, title, icon, buttons,
                       buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes
                                                                                    : Answer::Ok);
    }
    // Empty optional when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& initial, bool masked) = 0;

    void inform(const QString& text, const QString& title, Icon icon = Icon::Information) {
        message(text, title, icon, Buttons::Ok);
    }
    bool askYesNo(const QString& text, const QString& title, Icon icon = Icon::Question,
                  Answer preselected = Answer::Yes) {
        return message(text, title, icon, Buttons::YesNo, preselected) == Answer::Yes;
    }
};
