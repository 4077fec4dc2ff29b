#pragma once

#include "base/Prompter.h"
#include "data/CommitMarks.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"

#include <QString>
#include <optional>
#include <utility>

class Database;

// A window's save whose commit went unanswered (SqlError::OutcomeUnknown): the mark its
// transaction wrote, what was asked (the request, as text) and what the window would have
// shown had the answer come. The window's logic keeps it and looks for it before its next save:
// found, that save took, and the same request is shown as made, never saved twice (another
// request is saved after saying so); not found, the window saves; while the server can not be
// asked, nothing is saved.
template <typename Shown> class UnansweredSave {
public:
    enum class Earlier {
        None,       // no save waits for its answer
        Took,       // the kept save took: take() hands over what it shows
        DidNotTake, // forgotten: the save may run
        CannotTell, // kept: the server still can not be asked
    };

    // A failed save said to the shop keeper. When its outcome is unknown, `shown` is kept with
    // its mark and the text says that it may have been saved and that saving again is safe.
    QString failure(const QString& what, const Database& db, const SqlError& error, Shown shown,
                    QString request) {
        if (!error.outcomeUnknown() || error.commitMark().isEmpty())
            return FailureCause::notSaved(what, db, error);
        mark = error.commitMark();
        asking = std::move(request);
        kept = std::move(shown);
        return FailureCause::unanswered(what, db);
    }

    // Before the next save.
    Earlier lookFor(const Database& db) {
        if (!kept)
            return Earlier::None;
        switch (CommitMarks::lookFor(db, mark)) {
        case CommitMarks::Found::Yes:
            return Earlier::Took;
        case CommitMarks::Found::No:
            kept.reset();
            return Earlier::DidNotTake;
        case CommitMarks::Found::CannotTell:
            break;
        }
        return Earlier::CannotTell;
    }
    // The look before a save asking for `request`, for a window's logic that says its own
    // messages under `title`: while the server can not tell, says so; a kept save that took is
    // said, and handed over in `same` when it asked for this request.
    Earlier lookBefore(const Database& db, Prompter& prompter, const QString& title,
                       const QString& what, const QString& request, std::optional<Shown>& same) {
        const Earlier earlier = lookFor(db);
        if (earlier == Earlier::CannotTell)
            prompter.message(FailureCause::unanswered(what, db), title, Prompter::Icon::Critical,
                             Prompter::Buttons::Ok);
        if (earlier == Earlier::Took) {
            const bool again = asked(request);
            prompter.inform(tookText(what, again), title);
            Shown took = take();
            if (again)
                same = std::move(took);
        }
        return earlier;
    }
    // Whether the kept save asked for `request`.
    bool asked(const QString& request) const { return kept && request == asking; }
    // The save that waits for its answer; null when none does.
    const Shown* waiting() const { return kept ? &*kept : nullptr; }
    // What the save that took shows; forgotten after.
    Shown take() {
        Shown shown = std::move(*kept);
        kept.reset();
        return shown;
    }

    // What is said of a kept save that took; `same`: the save asked for now is that one.
    static QString tookText(const QString& what, bool same) {
        return what + " was saved before the server stopped answering" +
               (same ? QString("; it is not saved again.") : QString("."));
    }

private:
    QString mark;
    QString asking;
    std::optional<Shown> kept;
};
