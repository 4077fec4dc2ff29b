#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPushButton;
class Session;

// Changing the administrator password ("Administrator"). Enter moves from box to box and
// from the last one to "Change"; Up moves back. AdministratorPassword decides.
class AdministratorWindow : public QWidget {
    Q_OBJECT

public:
    explicit AdministratorWindow(Session& session, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void change();
    void closeWindow();

    Session& session;
    std::array<QLineEdit*, 3> boxes{};
    QPushButton* changeButton = nullptr;
};
