/*
 * Edits the company particulars in a form with four one-line heading boxes, an end-note flag and a
 * length-limited end-note box. The form is loaded from CompanyInformation on opening and written
 * back on Save. The window marks itself open in the session under WindowFlag when built, and
 * clears the mark in closeEvent. An event filter on the heading boxes gives Return, Enter, Up and
 * Down their own movement between boxes, and limitEndNote trims the end note whenever its text
 * grows past EndNoteLength.
 */
#include "master/windows/CompanyInformationWindow.h"

#include "base/Session.h"
#include "master/CompanyInformation.h"
#include "widgets/WindowFrame.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Label, object name and character limit of one heading box. The array's order is the order of
// headingBoxes, which load and save address by index 0 to 3.
struct HeadingBox {
    const char* label;
    const char* name;
    int longest;
};

constexpr std::array<HeadingBox, 4> HeadingBoxes{{
    {"Name", "nameBox", CompanyInformation::NameLength},
    {"Company", "companyBox", CompanyInformation::CompanyLength},
    {"Address", "addressBox", CompanyInformation::AddressLength},
    {"TP Number", "telephoneBox", CompanyInformation::TelephoneLength},
}};

} // namespace

CompanyInformationWindow::CompanyInformationWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session) {
    setObjectName("CompanyInformationWindow");
    setWindowTitle("   ");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(204, 229, 255)); // light blue
    setPalette(colours);

    auto* title = new QLabel("COMPANY INFORMATION", this);
    title->setObjectName("title");
    QFont titleFont = title->font();
    titleFont.setPointSize(16);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto* grid = new QGridLayout;
    QFont boxFont = font();
    boxFont.setPointSize(12);
    boxFont.setBold(true);
    for (int i = 0; i < static_cast<int>(HeadingBoxes.size()); ++i) {
        auto* box = new QLineEdit(this);
        box->setObjectName(HeadingBoxes[i].name);
        // maxLength stops typing or pasting past the stored field's length.
        box->setMaxLength(HeadingBoxes[i].longest);
        box->setFont(boxFont);
        // The window filters its own boxes' key presses; see eventFilter and moveFrom.
        box->installEventFilter(this);
        headingBoxes[i] = box;
        grid->addWidget(new QLabel(HeadingBoxes[i].label, this), i, 0);
        grid->addWidget(box, i, 1);
    }

    printEndNote = new QCheckBox("Print End Note", this);
    printEndNote->setObjectName("printEndNote");
    grid->addWidget(printEndNote, 4, 1);

    endNote = new QPlainTextEdit(this);
    endNote->setObjectName("endNote");
    endNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    endNote->setTabChangesFocus(true);
    endNote->setMaximumHeight(endNote->fontMetrics().lineSpacing() * 5);
    connect(endNote, &QPlainTextEdit::textChanged, this, &CompanyInformationWindow::limitEndNote);
    grid->addWidget(endNote, 5, 1);

    saveButton = new QPushButton("Sa&ve", this);
    auto* closeButton = new QPushButton("Clo&se", this);
    connect(saveButton, &QPushButton::clicked, this, &CompanyInformationWindow::save);
    connect(closeButton, &QPushButton::clicked, this, &CompanyInformationWindow::closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);

    auto* page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addSpacing(12);
    page->addLayout(grid);
    page->addLayout(buttons);
    page->addStretch();

    setFocusProxy(headingBoxes[0]);
    // The open mark is set before loading, and closeEvent clears it again.
    session.setWindowOpen(WindowFlag, true);
    load();
}

void CompanyInformationWindow::load() {
    const CompanyParticulars shown = CompanyInformation(session).load();
    headingBoxes[0]->setText(shown.name);
    headingBoxes[1]->setText(shown.company);
    headingBoxes[2]->setText(shown.address);
    headingBoxes[3]->setText(shown.telephone);
    printEndNote->setChecked(shown.printEndNote);
    endNote->setPlainText(shown.endNote);
}

void CompanyInformationWindow::save() {
    CompanyParticulars typed;
    typed.name = headingBoxes[0]->text();
    typed.company = headingBoxes[1]->text();
    typed.address = headingBoxes[2]->text();
    typed.telephone = headingBoxes[3]->text();
    typed.printEndNote = printEndNote->isChecked();
    typed.endNote = endNote->toPlainText();
    // A failed save yields nothing, and the boxes keep what was typed. On success the four heading
    // boxes show the texts save returned. The flag and end note are not rewritten.
    const std::optional<CompanyParticulars> stored = CompanyInformation(session).save(typed);
    if (!stored)
        return;
    headingBoxes[0]->setText(stored->name);
    headingBoxes[1]->setText(stored->company);
    headingBoxes[2]->setText(stored->address);
    headingBoxes[3]->setText(stored->telephone);
}

void CompanyInformationWindow::limitEndNote() {
    const QString text = endNote->toPlainText();
    if (text.size() <= CompanyInformation::EndNoteLength)
        return;
    // Typing or pasting past the limit keeps the first part, as a one-line box would.
    QTextCursor cursor = endNote->textCursor();
    // If the cursor was past the limit it lands at the end of the kept text; otherwise it stays
    // where it was. setPlainText fires textChanged again, and that call returns at once because
    // the text now fits.
    const int at = std::min(cursor.position(), CompanyInformation::EndNoteLength);
    endNote->setPlainText(text.left(CompanyInformation::EndNoteLength));
    cursor = endNote->textCursor();
    cursor.setPosition(at);
    endNote->setTextCursor(cursor);
}

void CompanyInformationWindow::closeWindow() {
    WindowFrame::close(this);
}

void CompanyInformationWindow::closeEvent(QCloseEvent* event) {
    // Clears the open mark on every close that reaches closeEvent, before the default handling
    // runs.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}

bool CompanyInformationWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses go to moveFrom. Other events, and keys moveFrom declines, go to the default
    // filter.
    if (event->type() == QEvent::KeyPress &&
        moveFrom(watched, static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

bool CompanyInformationWindow::moveFrom(QObject* box, int key) {
    // watched is compared against the four box pointers, and an object that is none of them is
    // left alone.
    const auto at = std::find(headingBoxes.begin(), headingBoxes.end(), box);
    if (at == headingBoxes.end())
        return false;
    const bool last = at + 1 == headingBoxes.end();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return or Enter also selects the next box's text, so typing replaces it. From the last
        // box it moves to Save only when Save is enabled, and the key is consumed either way.
        if (!last) {
            (*(at + 1))->setFocus();
            (*(at + 1))->selectAll();
        } else if (saveButton->isEnabled()) {
            saveButton->setFocus();
        }
        return true;
    case Qt::Key_Down:
        // Down at the last box and Up at the first are swallowed without moving the focus.
        if (!last)
            (*(at + 1))->setFocus();
        return true;
    case Qt::Key_Up:
        if (at != headingBoxes.begin())
            (*(at - 1))->setFocus();
        return true;
    default:
        // Every other key goes on to the box as usual.
        return false;
    }
}
