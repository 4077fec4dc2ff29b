#pragma once

class RunCounter;
class Session;

// What leaving through the picture menu's exit entry does before the session ends.
// From the keyboard (Enter or 9): the evening copy of the data file. By a click: the run
// counter saved and this month's year report row refreshed.
class ProgramExit {
public:
    enum class Way { Keyboard, Click };

    ProgramExit(Session& session, const RunCounter& counter);

    // A failed evening copy is reported ("Error") and does not keep the program open.
    void prepare(Way way) const;

private:
    Session& session;
    const RunCounter& counter;
};
