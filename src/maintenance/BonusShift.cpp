/*
 * Folds the separately kept bonus quantities into the opening stock and the stock, and runs every
 * statement inside one write transaction. The steps are: add, zero the bonus columns, mark every
 * item, then reconcile batch stock. Success is only reported after the commit; an `SqlError`
 * leaves before the commit and is reported as a failure. `trackAll` sets the mark on every item in
 * one statement, but refuses in old-data mode.
 */
#include "maintenance/BonusShift.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "maintenance/TableRewrite.h"

BonusShift::BonusShift(Session& session) : session(session) {}

bool BonusShift::shift() const {
    const QString title = "Shift Bonus";
    const TableRewrite rewrite(session, title);
    if (!rewrite.begin("Are you sure to shift the bonus to pure stock quantity?", title))
        return false;
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        // An empty bonus adds nothing; added to a stock as it stands it would empty it.
        db.run("update stock set opstock=ifnull(opstock,0)+opbonus where opbonus <> 0");
        db.run("update stock set stock=ifnull(stock,0)+bonus where bonus <> 0");
        // The bonuses are zeroed only after both additions have read them. `is not 0` also matches
        // nulls, so a null bonus becomes 0 as well.
        db.run("update stock set opbonus=0 where opbonus is not 0");
        db.run("update stock set bonus=0 where bonus is not 0");
        db.run("update stock set track=true");
        // Reconciling inside the same transaction means the batch figures commit or fail together
        // with the stock they are checked against.
        BatchStock(db).reconcileAll("Shift bonus");
        transaction.commit();
        // This is reached only after the commit has succeeded.
        rewrite.done();
    } catch (const SqlError& error) {
        rewrite.sayFailure("the shift of the bonus", error);
        return false;
    }
    return true;
}

bool BonusShift::trackAll(bool on) const {
    Prompter& prompter = session.prompter();
    if (session.oldDataMode()) {
        prompter.inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Warning);
        return false;
    }
    try {
        // The flag is bound as 1 or 0 rather than as a bool.
        Database(session).run("update stock set track=?", {on ? 1 : 0});
    } catch (const SqlError& error) {
        prompter.inform(FailureCause::of(error), "Include All items", Prompter::Icon::Critical);
        return false;
    }
    return true;
}
