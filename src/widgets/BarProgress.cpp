/*
 * Mirrors a job's count on a progress bar, keeping the count as long long and converting it to the
 * bar's int scale only when it is shown; with no bar left the count is still kept.
 */
#include "widgets/BarProgress.h"

#include <QProgressBar>
#include <algorithm>
#include <limits>

namespace {
constexpr long long Largest = std::numeric_limits<int>::max();
}

BarProgress::BarProgress(QProgressBar* bar) : bar(bar) {}

void BarProgress::start(long long end) {
    maximum = std::max(0LL, end);
    value = 0;
    if (!bar)
        return;
    bar->setRange(0, int(std::min(maximum, Largest)));
    show();
    bar->setVisible(true);
}

void BarProgress::advance(long long steps) {
    value = std::clamp(value + steps, 0LL, maximum);
    show();
}

void BarProgress::finish() {
    maximum = 0;
    value = 0;
    if (!bar)
        return;
    bar->setValue(0);
    bar->setVisible(false);
}

void BarProgress::show() {
    if (!bar)
        return;
    // Past the int range the value is scaled: with an end twice the int maximum, halfway shows as
    // half the bar.
    const long long shown =
        maximum > Largest ? (long long)(double(value) / double(maximum) * double(Largest)) : value;
    bar->setValue(int(shown));
}
