#pragma once

#include "commands/ShopSetup.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;
class Session;

// The first start's questions (ShopSetup) in one small window for the keyboard: the cursor
// starts in the shop's name, Enter moves on to the next box and, in the last, saves; Esc
// skips, storing nothing. Messages go through the session's prompter.
class ShopSetupDialog : public QDialog {
    Q_OBJECT
public:
    ShopSetupDialog(Session& session, QWidget* parent = nullptr);

    QLineEdit* box(ShopSetup::Box which) const { return boxes[std::size_t(which)]; }
    QPushButton* saveButton() const { return save; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trySave();

    Session& session;
    std::array<QLineEdit*, ShopSetup::BoxCount> boxes{};
    QPushButton* save = nullptr;
};
