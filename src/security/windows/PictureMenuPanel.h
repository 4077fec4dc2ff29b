#pragma once

#include "security/PictureMenu.h"

#include <QWidget>
#include <array>

class QFrame;
class QPushButton;
class QToolButton;

// The nine entries of the picture menu: a picture button and a caption each, the current one
// framed with its caption green. The panel holds the focus and takes the keys; its buttons
// never do, so Enter typed in another box cannot choose an entry. Moving the mouse over a
// picture makes its entry current.
class PictureMenuPanel : public QWidget {
    Q_OBJECT

public:
    explicit PictureMenuPanel(QWidget* parent = nullptr);

    bool entriesEnabled() const { return menu.enabled(); }
    void setEntriesEnabled(bool enabled);
    int current() const { return menu.current(); }
    void setCurrent(int entry);
    // The pictures stand in for the text captions, which are hidden.
    void setPictureHeadings(bool pictures);

Q_SIGNALS:
    void chosen(int entry, bool byKeyboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QFrame* frame = nullptr;
        QToolButton* picture = nullptr;
        QPushButton* caption = nullptr;
    };

    void showCurrent();

    PictureMenu menu;
    std::array<Entry, PictureMenu::EntryCount> entries{};
};
