#include "data/TimerTick.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/SqlError.h"

#include <exception>

TimerTick::TimerTick(Session& session, QString what, Say say)
    : session(session), what(std::move(what)), say(std::move(say)) {}

bool TimerTick::run(const std::function<void()>& tick) {
    try {
        tick();
    } catch (const SqlError& error) {
        fail(error.description());
        return false;
    } catch (const std::exception& error) {
        fail(QString::fromLocal8Bit(error.what()));
        return false;
    }
    failed = false;
    return true;
}

void TimerTick::fail(const QString& cause) {
    if (failed)
        return;
    // Marked before the message: a message box lets the next tick run while it is open.
    failed = true;
    const QString text = what + ": " + cause + ". It is tried again shortly.";
    if (say)
        say(text);
    else
        session.prompter().inform(text, "Not Done", Prompter::Icon::Warning);
}
