#pragma once

#include "base/FileSteps.h"

#include <QString>

// Stops the process at once, as "kill -9" would, after the n-th file step of its command
// (SHOPDESK_KILL_AFTER_STEP=n), naming the step on standard error first: the seam through
// which the tests and the kill tables try a kill at every step of a restore or of a data
// file's making. Without the variable, or with 0, it stops nothing.
class KillAfterStep final : public FileSteps {
public:
    static constexpr const char* Variable = "SHOPDESK_KILL_AFTER_STEP";

    KillAfterStep();

    void finished(const char* step) override;

private:
    int killAt = 0;
    int steps = 0;
};
