/*
 * Refuses a change in old-data mode: it shows the fixed old-data warning, with any hint on a line
 * above it, and returns true.
 */
#include "base/OldDataRefusal.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"

bool OldDataRefusal::refused(Session& session, const QString& hint) {
    if (!session.oldDataMode())
        return false;
    QString text = OldDataMessage::Text;
    if (!hint.isEmpty())
        text.prepend(hint + "\n");
    session.prompter().inform(text, OldDataMessage::Title, Prompter::Icon::Warning);
    return true;
}
