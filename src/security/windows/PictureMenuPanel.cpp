/*
 * Builds one framed row per menu entry, each with a drawn picture button and a flat caption
 * button. Key handling and the current entry are left to the PictureMenu it holds. Keys go to
 * menu.press and clicks emit chosen with byKeyboard false. Mouse entry on a picture sets the
 * current entry, and each change of the current entry is redrawn through showCurrent. The entries
 * start disabled until setEntriesEnabled(true).
 */
#include "security/windows/PictureMenuPanel.h"

#include "security/PictureMenuIcons.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int PictureSize = 40;
}

PictureMenuPanel::PictureMenuPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("pictureMenu");
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < PictureMenu::EntryCount; ++i) {
        // Entry numbers are 1-based, as in PictureMenu's caption, the drawn icons and the chosen
        // signal, while the array index is 0-based.
        const int number = i + 1;
        Entry& entry = entries[static_cast<size_t>(i)];
        entry.frame = new QFrame(this);
        entry.frame->setObjectName(QString("entry%1").arg(number));
        entry.picture = new QToolButton(entry.frame);
        entry.picture->setIcon(QIcon(PictureMenuIcons::draw(number, PictureSize)));
        entry.picture->setIconSize(QSize(PictureSize, PictureSize));
        // The tooltip holds the caption with its whitespace collapsed, and it stays available when
        // setPictureHeadings hides the captions.
        entry.picture->setToolTip(PictureMenu::caption(number).simplified());
        entry.picture->setFocusPolicy(Qt::NoFocus);
        // Only the pictures are watched, so hovering over a caption does not change the current
        // entry.
        entry.picture->installEventFilter(this);
        entry.caption = new QPushButton(PictureMenu::caption(number), entry.frame);
        entry.caption->setFlat(true);
        entry.caption->setFocusPolicy(Qt::NoFocus);
        entry.caption->setMinimumWidth(300);
        auto* row = new QHBoxLayout(entry.frame);
        row->setContentsMargins(4, 2, 4, 2);
        row->addWidget(entry.picture);
        row->addWidget(entry.caption, 1);
        const auto click = [this, number] { Q_EMIT chosen(number, false); };
        connect(entry.picture, &QToolButton::clicked, this, click);
        connect(entry.caption, &QPushButton::clicked, this, click);
        layout->addWidget(entry.frame);
    }
    // Starts locked; PasswordWindow enables the entries when it unlocks.
    setEntriesEnabled(false);
    showCurrent();
}

void PictureMenuPanel::setEntriesEnabled(bool enabled) {
    menu.setEnabled(enabled);
    // Disabling a frame also disables its two child buttons, so clicks stop as well as the keys
    // handled by menu.
    for (const Entry& entry : entries)
        entry.frame->setEnabled(enabled);
}

void PictureMenuPanel::setCurrent(int entry) {
    menu.setCurrent(entry);
    showCurrent();
}

void PictureMenuPanel::setPictureHeadings(bool pictures) {
    for (const Entry& entry : entries)
        entry.caption->setVisible(!pictures);
}

void PictureMenuPanel::showCurrent() {
    for (int i = 0; i < PictureMenu::EntryCount; ++i) {
        const Entry& entry = entries[static_cast<size_t>(i)];
        const bool current = i + 1 == menu.current();
        // Each frame gets a 2 px border, transparent unless current, so moving the selection does
        // not resize the rows. The #name selector applies the rule to that one frame only.
        entry.frame->setStyleSheet(
            QString("QFrame#%1 { border: 2px solid %2; }")
                .arg(entry.frame->objectName(), current ? "black" : "transparent"));
        entry.caption->setStyleSheet(current ? "color: green; text-align: left;"
                                             : "text-align: left;");
    }
}

void PictureMenuPanel::keyPressEvent(QKeyEvent* event) {
    const PictureMenu::KeyResult result = menu.press(event->key());
    // Keys the menu does not use go to QWidget's handler, which leaves them to the parent.
    if (!result.handled) {
        QWidget::keyPressEvent(event);
        return;
    }
    showCurrent();
    // A zero result means the key only moved the selection.
    if (result.chosen != 0)
        Q_EMIT chosen(result.chosen, true);
}

bool PictureMenuPanel::eventFilter(QObject* watched, QEvent* event) {
    // Mouse entry is ignored while the entries are disabled, so the locked menu's selection stays
    // put.
    if (event->type() == QEvent::Enter && menu.enabled()) {
        for (int i = 0; i < PictureMenu::EntryCount; ++i) {
            if (watched == entries[static_cast<size_t>(i)].picture)
                setCurrent(i + 1);
        }
    }
    // The event is not consumed, so the picture still gets its own hover handling.
    return QWidget::eventFilter(watched, event);
}
