/*
 * Makes the evening copy of the data file. runIfEvening checks the session clock and old-data
 * mode, and copy writes the file through DataFileCopy into the Evening folder under the backups
 * folder. On success it logs the new copy and hands it to CopyHistory for keeping.
 */
#include "security/EveningCopy.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Session.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/DataFileCopy.h"
#include "data/Database.h"

#include <QFileInfo>

EveningCopy::EveningCopy(const Session& session) : session(session) {}

bool EveningCopy::isEvening(const QDateTime& now) {
    // Strictly greater: exactly 18:00:00 is not evening, and 18:00:01 is.
    return now.time() > QTime(18, 0, 0);
}

QString EveningCopy::folder() const {
    return session.folders().backups() + "/Evening";
}

QString EveningCopy::copyPath() const {
    return folder() + "/" + Database(session).location().copyName();
}

EveningCopy::Result EveningCopy::runIfEvening() const {
    if (!isEvening(session.clock().now()) || session.oldDataMode())
        return {};
    return copy();
}

EveningCopy::Result EveningCopy::copy() const {
    // The copy takes the data file's own copy name, so its path in the folder is the same every
    // evening.
    const DataFileCopy evening(folder(), Database(session).location().copyName());
    const QString error = evening.make(Database(session), session.clock().now());
    // A failure is logged as the exit says it.
    if (error.isEmpty()) {
        session.log().copy("The evening copy of the data was made: '" + evening.path() + "'.");
        // The program is being left: a second place not written is for the log.
        const QString notSecond =
            CopyHistory(session.folders())
                .kept(CopyKeeping::Evening, evening.path(), session.clock().now());
        // An empty text from kept means the second place was written; any other text is logged as
        // a failure, but the result still reports the copy as made.
        if (!notSecond.isEmpty())
            session.log().failure(notSecond);
    }
    return {error.isEmpty(), error};
}
