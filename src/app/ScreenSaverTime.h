#pragma once

class Session;

// "Set Screen Saver Time": asks the minutes, checks them and keeps the seconds.
class ScreenSaverTime {
public:
    static constexpr int UpperLimitMinutes = 10000;

    explicit ScreenSaverTime(Session& session);
    // Returns whether a new time was set.
    bool ask();

private:
    Session& session;
};
