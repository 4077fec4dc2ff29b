#pragma once

#include "security/ProgramExit.h"
#include "security/RunCounter.h"
#include "security/windows/PictureMenuPanel.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class Session;

// The login window, which after login is the picture main menu of nine entries. It holds
// the controls; LoginFlow, LoginPassword, PictureMenu and ProgramExit decide. It does not
// close itself when an entry is chosen: whoever opens the chosen window closes it.
class PasswordWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 9;

    // `startUnlocked`: the main password is off or the window serves as the main menu; the
    // login frame stays hidden and the entries are enabled.
    PasswordWindow(Session& session, bool startUnlocked, QWidget* parent = nullptr);

    // Re-reads the headings switch and rearranges the picture menu.
    void applyHeadings();

    int currentEntry() const { return menuPanel->current(); }
    bool entriesEnabled() const { return menuPanel->entriesEnabled(); }

Q_SIGNALS:
    // The password was right: enable the main menus.
    void loggedIn();
    // Entry 1 to 8: open its window, with its old-data refusal and lock routing.
    void entryChosen(int entry);
    // The exit entry, after the evening copy or the run counter and year report: end the
    // program by closing the main window.
    void leaveProgram();
    // "&Cancel" on the login frame: end the program.
    void loginCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Clears flag 9. Not left to the destructor: a closed window may be deleted only after
    // its successor has opened.
    void closeEvent(QCloseEvent* event) override;

private:
    QGroupBox* makeLoginFrame();
    QWidget* makeLoginPage();
    QWidget* makeChangePage();

    void logIn();
    void changePassword();
    void showLoginPage();
    void unlock();
    void choose(int entry, ProgramExit::Way way);
    bool changeBoxKey(QObject* box, int key);
    void loadPicture();

    Session& session;
    RunCounter counter;
    QPixmap background;
    QLabel* heading = nullptr;
    QLabel* welcome = nullptr;
    QGroupBox* loginFrame = nullptr;
    QStackedWidget* loginPages = nullptr;
    QLineEdit* loginBox = nullptr;
    std::array<QLineEdit*, 3> changeBoxes{};
    PictureMenuPanel* menuPanel = nullptr;
};
