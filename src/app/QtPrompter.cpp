/*
 * Shows the prompter's questions in Qt's standard message and input boxes. It translates the
 * prompter's icons, button sets and answers to QMessageBox values and back. Each box is parented
 * to the widget last given to setParent, or to none.
 */
#include "app/QtPrompter.h"

#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon iconOf(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    // None, and any value outside the enum, shows no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsOf(Prompter::Buttons buttons) {
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    // A value outside the enum falls back to a lone Ok button.
    return QMessageBox::Ok;
}

QMessageBox::StandardButton buttonOf(Prompter::Answer answer) {
    switch (answer) {
    case Prompter::Answer::Yes:
        return QMessageBox::Yes;
    case Prompter::Answer::No:
        return QMessageBox::No;
    case Prompter::Answer::Cancel:
        return QMessageBox::Cancel;
    case Prompter::Answer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Any button other than Yes, No or Cancel, Ok included, reads as Ok.
Prompter::Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    case QMessageBox::Cancel:
        return Prompter::Answer::Cancel;
    default:
        return Prompter::Answer::Ok;
    }
}

} // namespace

Prompter::Answer QtPrompter::message(const QString& text, const QString& title, Icon icon,
                                     Buttons buttons, Answer preselected) {
    // exec() blocks in a local event loop until a button is pressed, then returns that button's
    // value.
    QMessageBox box(iconOf(icon), title, text, buttonsOf(buttons), parentWidget);
    box.setDefaultButton(buttonOf(preselected));
    return answerOf(box.exec());
}

std::optional<QString> QtPrompter::input(const QString& prompt, const QString& title,
                                         const QString& initial, bool masked) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(parentWidget, title, prompt,
                              masked ? QLineEdit::Password : QLineEdit::Normal, initial, &ok);
    // Cancel gives no value, while an accepted empty box gives an empty string, so callers can
    // tell the two apart.
    if (!ok)
        return std::nullopt;
    return text;
}
