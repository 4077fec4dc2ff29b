#include "app/ManualDataCopy.h"

#include "base/Clock.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/DataFileCopy.h"
#include "data/Database.h"

#include <QFileInfo>

namespace {
QString dataFileName(const Session& session) {
    return QFileInfo(Database(session).connection().databaseName()).fileName();
}
} // namespace

QString ManualDataCopy::folder() const {
    return session.folders().backups() + "/Manual";
}

QString ManualDataCopy::copyPath() const {
    return folder() + "/" + dataFileName(session);
}

bool ManualDataCopy::run() const {
    const QString error = DataFileCopy(folder(), dataFileName(session))
                              .make(Database(session), session.clock().now());
    if (!error.isEmpty()) {
        // A copy that failed is not reported as made.
        session.prompter().message("The data could not be copied: " + error, title(),
                                   Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    }
    session.prompter().message(completedText(), title(), Prompter::Icon::None,
                               Prompter::Buttons::Ok);
    return true;
}
