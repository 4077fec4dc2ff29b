/*
 * Shows a Markdown file in a borderless text browser inside a dialog that deletes itself when
 * closed.
 */
#include "app/UserGuideWindow.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

UserGuideWindow::UserGuideWindow(const QString& path, const QString& title, QWidget* parent)
    : QDialog(parent), browser(new QTextBrowser(this)) {
    setWindowTitle(title);
    // The dialog is deleted on close, so the opener must not keep its pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName("document");
    browser->setOpenExternalLinks(true);
    // Its pictures are named relative to it.
    browser->setSource(QUrl::fromLocalFile(path), QTextDocument::MarkdownResource);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(900, 640);
    browser->setFocus();
}
