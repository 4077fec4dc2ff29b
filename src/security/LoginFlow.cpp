/*
 * Runs the login. It resets the idle timer and checks the typed login password, then recomputes
 * the salesman's totals for today and makes sure a zero salemansale row exists for him and today's
 * date.
 */
#include "security/LoginFlow.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "books/SalesmanTotals.h"
#include "data/Database.h"
#include "data/LoginPassword.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

LoginFlow::LoginFlow(Session& session) : session(session) {}

LoginFlow::Result LoginFlow::logIn(const QString& typed) const {
    // The idle reset comes before the check, so a wrong try also counts as activity.
    session.resetIdle();
    if (!LoginPassword(session).matches(typed)) {
        session.prompter().inform("PassWord is invalid. Can not Login", "Invalid PassWord",
                                  Prompter::Icon::Critical);
        return Result::WrongPassword;
    }
    try {
        const Database db(session);
        const QDate today = session.clock().today();
        const long long salesman = session.salesmanNumber();
        // The totals are recalculated before the write transaction opens, outside its lock.
        SalesmanTotals(db).recalcSalesmanTotals(salesman, today);
        // Check and add under one write lock, so two counters logging in at once add one row.
        WriteTransaction transaction(db);
        const QString day = IsoDateText::of(today);
        if (db.value("select count(*) from salemansale where dat=? and sid=?", {day, salesman})
                .toInt() == 0)
            db.run("insert into salemansale (Sid, dat, Sal) values (?, ?, 0)", {salesman, day});
        transaction.commit();
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return Result::DataFailed;
    }
    return Result::LoggedIn;
}
