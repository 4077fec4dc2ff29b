#pragma once

#include <QObject>
#include <QPointer>

class QMdiArea;
class QWidget;

// The access keys (Alt and a letter) of the window the shop keeper works in win over the main
// window's menus: with both holding the letter ("A&dd" and "&Data"), the engine would only
// move the focus between them. While the focus is in a sub-window of the work area, an Alt key
// that one of its visible, enabled buttons, tabs or labelled boxes holds acts on that control;
// a letter the window does not hold still opens its menu.
class SubWindowAccessKeys : public QObject {
public:
    explicit SubWindowAccessKeys(QMdiArea* area);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool activate(QWidget* window, int key);

    QPointer<QMdiArea> area;
    int swallowed = 0; // the key press that follows an access key this filter took
};
