/*
 * Builds a form of three masked boxes (old, new and confirm administrator password) with a Change
 * and a Close button. Change hands the three texts to AdministratorPassword and moves the focus
 * according to its verdict. Key presses on the boxes and the Change button pass through
 * eventFilter, which walks them in that order. Closing closes the workspace frame when there is
 * one, otherwise the widget itself.
 */
#include "security/windows/AdministratorWindow.h"

#include "base/EnterKey.h"
#include "data/AdministratorPassword.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <algorithm>

namespace {
// Shared by all three boxes, so a password longer than this cannot be typed here.
constexpr int PasswordMaxLength = 12;
}

AdministratorWindow::AdministratorWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setObjectName("AdministratorWindow");
    setWindowTitle("Administrator");
    // Another counter may have changed the password since start-up.
    AdministratorPassword(session).reload();

    auto* grid = new QGridLayout(this);
    const std::array<const char*, 3> labels{"Old Password", "New Password", "Confirm Password"};
    const std::array<const char*, 3> names{"oldPassword", "newPassword", "confirmPassword"};
    for (int i = 0; i < 3; ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(names[i]);
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(PasswordMaxLength);
        // Routes this box's key presses through eventFilter; without it Enter would not move on to
        // the next box.
        box->installEventFilter(this);
        boxes[i] = box;
        grid->addWidget(new QLabel(labels[i], this), i, 0);
        grid->addWidget(box, i, 1);
    }
    changeButton = new QPushButton("Change", this);
    changeButton->installEventFilter(this);
    auto* close = new QPushButton("Close", this);
    connect(changeButton, &QPushButton::clicked, this, &AdministratorWindow::change);
    connect(close, &QPushButton::clicked, this, &AdministratorWindow::closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(changeButton);
    buttons->addWidget(close);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Focusing the window, as when its workspace frame is activated, passes the focus on to the
    // old-password box.
    setFocusProxy(boxes[0]);
    boxes[0]->setFocus();
}

void AdministratorWindow::change() {
    switch (AdministratorPassword(session).change(boxes[0]->text(), boxes[1]->text(),
                                                  boxes[2]->text())) {
    // Success empties all three boxes so no password stays typed in them.
    case PasswordChange::Changed:
        for (QLineEdit* box : boxes)
            box->clear();
        boxes[0]->setFocus();
        return;
    case PasswordChange::WrongOld:
        boxes[0]->setFocus();
        boxes[0]->selectAll();
        return;
    case PasswordChange::Unmatched:
        boxes[2]->setFocus();
        boxes[2]->selectAll();
        return;
    // The typed texts and the focus stay as they are.
    case PasswordChange::NotSaved:
        return;
    }
}

void AdministratorWindow::closeWindow() {
    // Inside the main window's workspace the frame around it is what closes.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

bool AdministratorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The order the keys walk: Enter steps forward and Up steps back. For example, Up on the
    // Change button focuses the confirm box.
    const std::array<QWidget*, 4> order{boxes[0], boxes[1], boxes[2], changeButton};
    const auto at = std::find(order.begin(), order.end(), watched);
    // Only the four widgets in the order are handled; key presses on any other object pass on
    // untouched.
    if (at == order.end())
        return false;
    const bool enter = EnterKey::is(key);
    // On the Change button Enter is not consumed, so the button's own key handling receives it
    // instead of the focus moving past the end.
    if (enter && watched != changeButton) {
        (*(at + 1))->setFocus();
        return true;
    }
    if (key == Qt::Key_Up) {
        if (at != order.begin())
            (*(at - 1))->setFocus();
        // Up is consumed even on the first box, where there is nothing before it to focus.
        return true;
    }
    // Other keys, Down included, reach the watched widget as usual.
    return false;
}
