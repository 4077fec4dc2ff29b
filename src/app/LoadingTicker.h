#pragma once

#include <QString>

// The loading window's little animation: status text, growing dots and a spinner,
// ticking until the connection step is due (on the 31st tick).
class LoadingTicker {
public:
    static constexpr int IntervalMs = 10;

    // Advances one tick; true when the connection step should run now.
    bool tick();
    void restart();

    const QString& status() const { return statusText; }
    const QString& dots() const { return dotsText; }
    const QString& spinner() const { return spinnerText; }
    bool spinnerVisible() const { return showSpinner; }
    int count() const { return ticks; }

private:
    int ticks = 0;
    QString statusText = "Loading.";
    QString dotsText;
    QString spinnerText;
    bool showSpinner = true;
};
