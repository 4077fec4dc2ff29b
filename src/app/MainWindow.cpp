#include "app/MainWindow.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SessionCount.h"

#include <QCloseEvent>
#include <QMdiArea>

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent), session(session), area(new QMdiArea(this)) {
    setObjectName("MainWindow");
    setWindowTitle("INVOICE SOFTWARE");
    area->setBackground(QColor(128, 128, 128));
    setCentralWidget(area);
}

MainWindow::~MainWindow() {
    endSession();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    endSession();
    event->accept();
}

void MainWindow::endSession() {
    SessionCount::lower(Database(session), session);
}
