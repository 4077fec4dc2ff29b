#pragma once

#include "base/Progress.h"

// What a session reports to while no window shows progress.
class NoProgress final : public Progress {
public:
    void start(long long) override {}
    void advance(long long) override {}
    void finish() override {}
};
