/*
 * Sets every item's stock quantity to zero after an old-data check, the administrator's password
 * and a confirmation whose default answer is No. `zeroAll` runs inside one write transaction, and
 * any SqlError from it is shown as not saved.
 */
#include "accounts/StockZeroing.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "books/OpeningStock.h"
#include "books/StockRecount.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

// A cancelled or empty entry returns false without a message; a wrong password shows an error
// first.
bool StockZeroing::passwordGiven() const {
    Prompter& prompter = session.prompter();
    const std::optional<QString> typed =
        prompter.input(PasswordPrompt, PasswordTitle, "****", true);
    if (!typed || typed->isEmpty())
        return false;
    if (AdministratorPassword(session).matchesExact(*typed))
        return true;
    prompter.inform(WrongText, WrongTitle, Prompter::Icon::Critical);
    return false;
}

bool StockZeroing::run() const {
    Prompter& prompter = session.prompter();
    if (session.oldDataMode()) {
        prompter.inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Critical);
        return false;
    }
    if (!passwordGiven())
        return false;
    if (!prompter.askYesNo(ConfirmText, ConfirmTitle, Prompter::Icon::Question,
                           Prompter::Answer::No))
        return false;
    try {
        zeroAll();
    } catch (const SqlError& error) {
        prompter.inform(FailureCause::notSaved("The stock quantity", Database(session), error),
                        ConfirmTitle, Prompter::Icon::Critical);
        return false;
    }
    prompter.inform(DoneText, ConfirmTitle, Prompter::Icon::Information);
    return true;
}

void StockZeroing::zeroAll() const {
    const Database db(session);
    WriteTransaction transaction(db);
    QStringList moving;
    // Items that moved this period: their recount would add the movements back onto 0.
    for (const QVariantList& row :
         db.rows("select distinct Itemcode from StCard union select Itemcode from StockReturn "
                 "union select Itemcode from invoice"))
        moving << row.value(0).toString();
    OpeningStock::makeZero(db);
    StockRecount recount(session);
    for (const QString& code : moving) {
        const StockRecount::Movements moved = recount.movementsOf(code);
        // Purchased 10, bonus 2, sold 5 and returned 1 give 8, so `opstrp` becomes -8 and the
        // recount comes to 0; items whose net is 0 keep the zeroed opening.
        const double units = moved.purchased + moved.bonus - moved.sold + moved.returned;
        if (units != 0.0)
            db.run("update stock set opstrp=? where Itemcode=?",
                   {static_cast<long long>(-Rounding::rounded(units)), code});
    }
    // The zeroing and the corrections are committed together; a throw before this line leaves
    // nothing committed.
    transaction.commit();
}
