#pragma once

#include <QObject>
#include <QPointer>

class QMdiSubWindow;

// Closing a window of the work area brings back the window it was opened from, whichever
// window was in front since, when that one is still open. Lives on the opened window's frame.
class ReturnToOpener : public QObject {
    Q_OBJECT

public:
    // Nothing when there is no opener, or it is the opened window itself.
    static void install(QMdiSubWindow* opened, QMdiSubWindow* opener);
    // The frame of the work area that `widget` lives in; null outside one.
    static QMdiSubWindow* frameOf(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnToOpener(QMdiSubWindow* opened, QMdiSubWindow* opener);

    QPointer<QMdiSubWindow> opened;
    QPointer<QMdiSubWindow> opener;
};
