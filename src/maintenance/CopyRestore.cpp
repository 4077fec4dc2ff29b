/*
 * Backs the restore window: it checks the administrator password, holds the list of copies,
 * formats each one for display, asks before a restore and reports the result. The list is loaded
 * when the object is built and again after every restore, so the index the window passes to
 * `confirm` refers to the list as currently shown.
 */
#include "maintenance/CopyRestore.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"

CopyRestore::CopyRestore(Session& session) : shop(session) {
    reload();
}

bool CopyRestore::admitted(Session& session) {
    AdministratorPassword::Asking asking{"Enter the administrator password", "Restore a Copy",
                                         "The password is not right: no copy can be restored.",
                                         Title};
    // The administrator password allows three tries before it refuses.
    asking.tries = 3;
    return AdministratorPassword(session).ask(asking);
}

void CopyRestore::reload() {
    const DataLocation location = shop.dataLocation();
    // For a server location an empty file name is passed in place of the local data file.
    listed = DataCopies(shop.folders(), location.isServer() ? QString() : location.file).list();
}

QStringList CopyRestore::shown(const DataCopies::Copy& copy) {
    return {copy.kind, copy.made.toString("dd/MM/yyyy HH:mm"), DataCopies::sizeText(copy.size),
            copy.verified ? "Checked" : "Not checked"};
}

bool CopyRestore::confirm(int index) const {
    // An index outside the list answers No without asking anything.
    if (index < 0 || index >= listed.size())
        return false;
    const DataCopies::Copy& copy = listed[index];
    QString question = QString("Put the %1 copy of %2 in the place of the shop's data?\n"
                               "Everything saved since then is set aside; a checked copy of "
                               "the data as it is now is taken first.")
                           .arg(copy.kind, copy.made.toString("dd/MM/yyyy HH:mm"));
    if (!copy.verified)
        question += "\nThis copy was never checked: it is checked before it is used.";
    // The question defaults to No, so a stray Enter does not replace the data.
    return shop.prompter().askYesNo(question, Title, Prompter::Icon::Question,
                                    Prompter::Answer::No);
}

void CopyRestore::conclude(const ShopRestore::Result& result) {
    // The list is reloaded before the message, so it already reflects the restore, including the
    // copy taken of the data beforehand.
    reload();
    shop.prompter().inform(result.message, Title,
                           result.restored ? Prompter::Icon::Information
                                           : Prompter::Icon::Critical);
}
