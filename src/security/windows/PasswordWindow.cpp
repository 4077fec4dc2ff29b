/*
 * Lays out a heading, a picture menu panel and, to its right, a login frame whose stacked pages
 * are the login form and the change-password form. Until unlock the frame has the keyboard; unlock
 * hides the frame, enables the panel's entries and makes the panel the focus target. The panel's
 * chosen signal comes back to choose. choose passes entries 1 to 8 on through entryChosen, or runs
 * the exit steps and emits leaveProgram. While the window is open, session flag 9 stays set;
 * closeEvent clears it.
 */
#include "security/windows/PasswordWindow.h"

#include "base/Session.h"
#include "data/LoginPassword.h"
#include "security/LoginFlow.h"
#include "security/PasswordWindowLook.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The same length applies to the login box and to all three change boxes.
constexpr int LoginMaxLength = 10;

QLineEdit* maskedBox(const QString& name, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(LoginMaxLength);
    return box;
}

} // namespace

PasswordWindow::PasswordWindow(Session& session, bool startUnlocked, QWidget* parent)
    : QWidget(parent), session(session), counter(session.folders().machine()) {
    setObjectName("PasswordWindow");
    setWindowTitle(counter.caption());
    // Marks the window open; closeEvent is what clears the flag again.
    session.setWindowOpen(WindowFlag, true);

    heading = new QLabel(PasswordWindowLook(session).heading(), this);
    heading->setObjectName("heading");
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = heading->font();
    headingFont.setPointSize(24);
    headingFont.setBold(true);
    heading->setFont(headingFont);

    welcome = new QLabel("Welcome !", this);
    welcome->setObjectName("welcome");
    QFont welcomeFont = welcome->font();
    welcomeFont.setPointSize(18);
    welcomeFont.setBold(true);
    welcome->setFont(welcomeFont);
    welcome->hide();

    auto* right = new QVBoxLayout;
    // Assigns loginFrame, loginPages, loginBox and changeBoxes, which unlock, logIn and the focus
    // steps at the end of the constructor rely on.
    right->addWidget(makeLoginFrame());
    right->addWidget(welcome, 0, Qt::AlignCenter);
    right->addStretch();

    menuPanel = new PictureMenuPanel(this);
    // Key choices and clicks arrive as one signal; the flag picks the exit preparation choose runs
    // for the exit entry.
    connect(menuPanel, &PictureMenuPanel::chosen, this, [this](int entry, bool byKeyboard) {
        choose(entry, byKeyboard ? ProgramExit::Way::Keyboard : ProgramExit::Way::Click);
    });

    auto* middle = new QHBoxLayout;
    middle->addWidget(menuPanel, 0, Qt::AlignTop);
    middle->addStretch();
    middle->addLayout(right);
    middle->addStretch();

    auto* root = new QVBoxLayout(this);
    root->addWidget(heading);
    root->addLayout(middle, 1);

    // Both use menuPanel, so they must come after it is made.
    loadPicture();
    applyHeadings();
    // An unlocked start does not emit loggedIn and leaves the current entry where the menu put it.
    if (startUnlocked) {
        unlock();
        welcome->show();
    } else {
        // Whoever focuses the window reaches the login box.
        setFocusProxy(loginBox);
        loginBox->setFocus();
    }
}

QGroupBox* PasswordWindow::makeLoginFrame() {
    loginFrame = new QGroupBox("User Login", this);
    loginFrame->setObjectName("loginFrame");
    loginFrame->setAutoFillBackground(true);
    // Page 0 is the login form and page 1 the change form. The Change Password button and
    // showLoginPage rely on these indices.
    loginPages = new QStackedWidget(loginFrame);
    loginPages->addWidget(makeLoginPage());
    loginPages->addWidget(makeChangePage());
    auto* layout = new QVBoxLayout(loginFrame);
    layout->addWidget(new QLabel("System Login :", loginFrame));
    layout->addWidget(loginPages);
    return loginFrame;
}

QWidget* PasswordWindow::makeLoginPage() {
    auto* page = new QWidget(loginPages);
    loginBox = maskedBox("loginBox", page);
    auto* ok = new QPushButton("&OK", page);
    auto* cancel = new QPushButton("&Cancel", page);
    auto* change = new QPushButton("Change &Password", page);
    connect(loginBox, &QLineEdit::returnPressed, this, &PasswordWindow::logIn);
    connect(ok, &QPushButton::clicked, this, &PasswordWindow::logIn);
    connect(cancel, &QPushButton::clicked, this, &PasswordWindow::loginCancelled);
    // Switches to the change form and leaves the login box's text as it is.
    connect(change, &QPushButton::clicked, this, [this] {
        loginPages->setCurrentIndex(1);
        changeBoxes[0]->setFocus();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(change);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(loginBox);
    layout->addLayout(buttons);
    return page;
}

QWidget* PasswordWindow::makeChangePage() {
    auto* page = new QWidget(loginPages);
    auto* grid = new QGridLayout(page);
    const std::array<const char*, 3> labels{"Old Password", "New Password", "Again New"};
    const std::array<const char*, 3> names{"oldPassword", "newPassword", "againNew"};
    for (int i = 0; i < 3; ++i) {
        changeBoxes[i] = maskedBox(names[i], page);
        // Up and Down in these boxes go through eventFilter to changeBoxKey.
        changeBoxes[i]->installEventFilter(this);
        grid->addWidget(new QLabel(labels[i], page), i, 0);
        grid->addWidget(changeBoxes[i], i, 1);
    }
    auto* change = new QPushButton("C&hange", page);
    auto* cancel = new QPushButton("Cance&l", page);
    // Enter in the first two change boxes does nothing; only the last box submits.
    connect(changeBoxes[2], &QLineEdit::returnPressed, this, &PasswordWindow::changePassword);
    connect(change, &QPushButton::clicked, this, &PasswordWindow::changePassword);
    connect(cancel, &QPushButton::clicked, this, &PasswordWindow::showLoginPage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    return page;
}

void PasswordWindow::applyHeadings() {
    menuPanel->setPictureHeadings(PasswordWindowLook(session).pictureHeadings());
}

void PasswordWindow::loadPicture() {
    const QString path = PasswordWindowLook(session).picturePath();
    // A path that fails to load also gives a null pixmap, which paintEvent then skips.
    background = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

void PasswordWindow::paintEvent(QPaintEvent* event) {
    if (!background.isNull()) {
        QPainter painter(this);
        // The picture is stretched over the whole window whatever its aspect ratio, and the child
        // widgets are painted over it.
        painter.drawPixmap(rect(), background);
    }
    QWidget::paintEvent(event);
}

void PasswordWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    const PasswordWindowLook look(session);
    // Accepted even when changing is not allowed, so the double-click does not go on to the
    // parent.
    event->accept();
    if (!look.mayChangePicture())
        return;
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), session.folders().home() + "/Pictures",
                                     "Graphics Files (*.bmp *.ico *.jpg *.gif *.png)");
    if (!path.isEmpty() && look.setPicture(path))
        loadPicture();
}

void PasswordWindow::closeEvent(QCloseEvent* event) {
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}

void PasswordWindow::logIn() {
    switch (LoginFlow(session).logIn(loginBox->text())) {
    // Keeps the wrong text selected so the next typing replaces it.
    case LoginFlow::Result::WrongPassword:
        loginBox->setFocus();
        loginBox->selectAll();
        return;
    // The window still unlocks, but without loggedIn, the welcome text or moving to entry 1.
    case LoginFlow::Result::DataFailed:
        loginBox->clear();
        unlock();
        return;
    // Cleared before unlocking so the password does not stay in the hidden box.
    case LoginFlow::Result::LoggedIn:
        loginBox->clear();
        unlock();
        Q_EMIT loggedIn();
        // Entry 1 becomes current only after the slots connected to loggedIn have run.
        menuPanel->setCurrent(1);
        welcome->show();
        return;
    }
}

void PasswordWindow::changePassword() {
    const PasswordChange outcome = LoginPassword(session).change(
        changeBoxes[0]->text(), changeBoxes[1]->text(), changeBoxes[2]->text());
    // Set only by the two cases that break out of the switch; Changed and NotSaved return before
    // it is used.
    QLineEdit* retype = nullptr;
    switch (outcome) {
    case PasswordChange::Changed:
        // Success empties all three boxes and returns to the login form.
        showLoginPage();
        return;
    case PasswordChange::WrongOld:
        retype = changeBoxes[0];
        break;
    case PasswordChange::Unmatched:
        retype = changeBoxes[2];
        break;
    case PasswordChange::NotSaved:
        // The typed texts stay for another try.
        return;
    }
    retype->setFocus();
    retype->selectAll();
}

void PasswordWindow::showLoginPage() {
    // Cancelling also passes through here, so it discards whatever was typed in the change form.
    for (QLineEdit* box : changeBoxes)
        box->clear();
    loginPages->setCurrentIndex(0);
    loginBox->setFocus();
}

void PasswordWindow::unlock() {
    loginFrame->hide();
    // Enables both the menu's key handling and the entry frames' buttons.
    menuPanel->setEntriesEnabled(true);
    setFocusProxy(menuPanel);
    menuPanel->setFocus();
}

void PasswordWindow::choose(int entry, ProgramExit::Way way) {
    // Ignores choices made while the window is locked, whether by key or by click.
    if (!menuPanel->entriesEnabled())
        return;
    if (entry != PictureMenu::ExitEntry) {
        Q_EMIT entryChosen(entry);
        return;
    }
    // Runs before leaveProgram, so the evening copy, or the counter and year report, are done
    // before the main window starts closing.
    ProgramExit(session, counter).prepare(way);
    Q_EMIT leaveProgram();
}

bool PasswordWindow::changeBoxKey(QObject* box, int key) {
    if (key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    const auto at = std::find(changeBoxes.begin(), changeBoxes.end(), box);
    // Reached only from eventFilter after box was found, so index is 0 to 2 here.
    const auto index = at - changeBoxes.begin();
    const auto next = key == Qt::Key_Up ? index - 1 : index + 1;
    // At either end the key is still consumed but nothing moves. For example, Down in box 2 gives
    // next 3, which is outside 0 to 2.
    if (next >= 0 && next < static_cast<long>(changeBoxes.size()))
        changeBoxes[static_cast<size_t>(next)]->setFocus();
    return true;
}

bool PasswordWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the change boxes are taken here. For keys other than Up and Down,
    // changeBoxKey returns false and the box gets them as usual.
    if (event->type() == QEvent::KeyPress &&
        std::find(changeBoxes.begin(), changeBoxes.end(), watched) != changeBoxes.end())
        return changeBoxKey(watched, static_cast<QKeyEvent*>(event)->key());
    return QWidget::eventFilter(watched, event);
}
