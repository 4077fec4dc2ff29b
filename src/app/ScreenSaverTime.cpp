/*
 * Asks for the screen saver delay in minutes, showing the stored seconds as whole minutes. On a
 * valid answer it keeps the new seconds in the session and in the settings table.
 */
#include "app/ScreenSaverTime.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

ScreenSaverTime::ScreenSaverTime(Session& session) : session(session) {}

bool ScreenSaverTime::ask() {
    const SettingsStore settings{Database(session)};
    const QString stored = settings.text(SettingsRow::ScreenSaverSeconds);
    // For example, 300 stored seconds show as 5, and an empty row shows 1.
    const int shownMinutes =
        stored.isEmpty() ? 1 : settings.integer(SettingsRow::ScreenSaverSeconds) / 60;
    const auto answer =
        session.prompter().input("Enter the time in minutes, please!", "Screen Saver Time",
                                 QString::number(shownMinutes), false);
    if (!answer)
        return false;
    bool numeric = false;
    const double minutes = answer->trimmed().toDouble(&numeric);
    if (numeric && minutes > UpperLimitMinutes) {
        session.prompter().inform("Upper Limit is 10,000", "Screen Saver Time");
        return false;
    }
    // Fractions are cut off: 2.7 gives 2 minutes, which is 120 seconds. An entry of 0.5, or any
    // text, gives 0 and is refused.
    const int wholeMinutes = numeric ? static_cast<int>(minutes) : 0;
    if (wholeMinutes <= 0) {
        session.prompter().inform("Not a valid entry", "Screen Saver Time");
        return false;
    }
    const int seconds = wholeMinutes * 60;
    session.kept().screenSaverSeconds = seconds;
    session.resetIdle();
    settings.write(SettingsRow::ScreenSaverSeconds, seconds);
    return true;
}
