/*
 * Puts the Prompter interface on screen through Qt dialogs, parented to a widget that can change
 * during the run.
 */
#pragma once

#include "base/Prompter.h"

class QWidget;

// Message and input boxes on screen.
class QtPrompter final : public Prompter {
public:
    explicit QtPrompter(QWidget* parent = nullptr) : parentWidget(parent) {}
    // Only boxes opened after the call use the new parent.
    void setParent(QWidget* parent) { parentWidget = parent; }

    using Prompter::message;
    Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer preselected) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& initial, bool masked) override;

private:
    QWidget* parentWidget;
};
