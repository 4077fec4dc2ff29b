#pragma once

#include "app/LoadingTicker.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;

// The small borderless window shown while the data file opens.
class LoadingWindow : public QWidget {
    Q_OBJECT
public:
    // `connectStep` runs when the animation completes; returning false restarts it
    // (used after a repair, so the whole loading runs again).
    explicit LoadingWindow(std::function<void()> connectStep, QWidget* parent = nullptr);

    void start();
    void restart();
    void showStatus(const QString& text);

private:
    void onTick();
    void render();

    LoadingTicker ticker;
    QTimer timer;
    std::function<void()> connectStep;
    QLabel* statusLabel;
    QLabel* dotsLabel;
    QLabel* spinnerLabel;
};
