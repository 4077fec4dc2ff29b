/*
 * Counts finished file steps and raises SIGKILL when the count reaches the number given in the
 * environment variable.
 */
#include "commands/KillAfterStep.h"

#include <csignal>
#include <cstdio>

KillAfterStep::KillAfterStep() : killAt(qEnvironmentVariableIntValue(Variable)) {}

void KillAfterStep::finished(const char* step) {
    if (killAt <= 0 || ++steps != killAt)
        return;
    std::fprintf(stderr, "Killed after step %d: %s\n", steps, step);
    std::fflush(stderr);
    std::raise(SIGKILL);
}
