/*
 * Drives the loading animation one call at a time; every tenth call resets the texts.
 */
#include "app/LoadingTicker.h"

namespace {
const char* const SpinnerFrames[] = {"|", "/", "--", "\\"};
}

bool LoadingTicker::tick() {
    const int n = ticks;
    dotsText += '.';
    spinnerText = SpinnerFrames[n % 4];
    // Trace: call n=0 clears everything to "Loading ". Calls 1 to 9 grow the dots to nine and
    // cycle the four spinner frames. Call 29 says "Complete". Call 30 resets again, and with ticks
    // at 31 returns true.
    if (n % 10 == 0) {
        statusText = "Loading ";
        dotsText.clear();
        spinnerText.clear();
    }
    ++ticks;
    if (n == 29) {
        statusText = "Complete";
        showSpinner = false;
    }
    if (ticks > 30) {
        spinnerText.clear();
        return true;
    }
    return false;
}

void LoadingTicker::restart() {
    // The texts need no reset here: the next tick has n=0 and clears them.
    ticks = 0;
    showSpinner = true;
}
