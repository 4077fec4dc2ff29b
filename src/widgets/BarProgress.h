#pragma once

#include "base/Progress.h"

#include <QPointer>

class QProgressBar;

// Progress shown on a progress bar: shown at 0 of the end when a job starts, moved on as it
// goes (the bar repaints at once, as the job holds the user-interface thread), set back to
// 0 and hidden when it finishes. The bar's range is an int; longer counts are scaled down.
class BarProgress final : public Progress {
public:
    explicit BarProgress(QProgressBar* bar);

    void start(long long maximum) override;
    void advance(long long steps) override;
    void finish() override;

private:
    void show();

    QPointer<QProgressBar> bar;
    long long maximum = 0;
    long long value = 0;
};
