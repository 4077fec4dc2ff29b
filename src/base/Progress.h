#pragma once

// Feedback of a long job that runs on the user-interface thread: the main window's progress
// bar in the program, nothing (or a recording) in a test. A job sets the end, moves on, and
// finishes; finishing sets the bar back to 0 and hides it.
class Progress {
public:
    virtual ~Progress() = default;
    // Shows the bar at 0 of `maximum`.
    virtual void start(long long maximum) = 0;
    // Moves the bar on by `steps`.
    virtual void advance(long long steps) = 0;
    // Back to 0, hidden.
    virtual void finish() = 0;
};
