/*
 * Shows a small frameless window with a title, the version and a line of status, dots and spinner
 * labels that a QTimer refreshes from LoadingTicker. When the ticker reports the connection step
 * due, the timer stops and the step given to the constructor runs. showStatus lets that step put
 * text up while it works, and restart runs the animation again.
 */
#include "app/LoadingWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

LoadingWindow::LoadingWindow(std::function<void()> connectStep, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), connectStep(std::move(connectStep)),
      statusLabel(new QLabel(this)), dotsLabel(new QLabel(this)), spinnerLabel(new QLabel(this)) {
    setObjectName("LoadingWindow");
    auto* title = new QLabel("INVOICE SOFTWARE", this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 6);
    title->setFont(titleFont);
    auto* version = new QLabel(QString("Version ") + SHOPDESK_VERSION, this);
    version->setObjectName("versionLabel");
    statusLabel->setObjectName("statusLabel");
    dotsLabel->setObjectName("dotsLabel");
    spinnerLabel->setObjectName("spinnerLabel");

    auto* progress = new QHBoxLayout;
    progress->addWidget(statusLabel);
    progress->addWidget(dotsLabel);
    progress->addWidget(spinnerLabel);
    progress->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addLayout(progress);
    setStyleSheet("#LoadingWindow { border: 2px solid grey; }");
    // The size is set before start centres the window, which uses rect().
    resize(360, 140);

    timer.setInterval(LoadingTicker::IntervalMs);
    connect(&timer, &QTimer::timeout, this, &LoadingWindow::onTick);
    render();
}

void LoadingWindow::start() {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    timer.start();
}

void LoadingWindow::restart() {
    ticker.restart();
    timer.start();
}

void LoadingWindow::showStatus(const QString& text) {
    statusLabel->setText(text);
    spinnerLabel->clear();
    // Processing events here lets the new text paint while the connection step keeps the event
    // loop busy.
    QCoreApplication::processEvents();
}

void LoadingWindow::onTick() {
    const bool due = ticker.tick();
    render();
    if (due) {
        // Stopped before the step runs, so events processed inside the step through showStatus can
        // not tick it again.
        timer.stop();
        connectStep();
    }
}

void LoadingWindow::render() {
    statusLabel->setText(ticker.status());
    dotsLabel->setText(ticker.dots());
    spinnerLabel->setText(ticker.spinner());
    spinnerLabel->setVisible(ticker.spinnerVisible());
}
