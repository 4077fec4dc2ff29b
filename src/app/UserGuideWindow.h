#pragma once

#include <QDialog>

class QTextBrowser;

// A document of the program's own (the user guide, the operating notes) shown as it is written,
// its pictures with it; the keys scroll, Esc closes.
class UserGuideWindow : public QDialog {
    Q_OBJECT

public:
    UserGuideWindow(const QString& path, const QString& title, QWidget* parent);

private:
    QTextBrowser* browser;
};
