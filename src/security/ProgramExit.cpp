/*
 * Finishes the exit entry's work. A keyboard exit only tries the evening copy and shows its error
 * text if it has one. A click only saves the run counter and refreshes this month's year report
 * row.
 */
#include "security/ProgramExit.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "books/YearReport.h"
#include "security/EveningCopy.h"
#include "security/RunCounter.h"

ProgramExit::ProgramExit(Session& session, const RunCounter& counter)
    : session(session), counter(counter) {}

void ProgramExit::prepare(Way way) const {
    if (way == Way::Keyboard) {
        const EveningCopy::Result copy = EveningCopy(session).runIfEvening();
        if (!copy.error.isEmpty())
            session.prompter().inform(copy.error, "Error", Prompter::Icon::Critical);
        return;
    }
    counter.save();
    YearReport(session).updateYearReportMonth();
}
