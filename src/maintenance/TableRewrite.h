#pragma once

#include "data/AdministratorPassword.h"

#include <QString>
#include <memory>

class ChangedRows;
class Database;
class Session;
class SqlError;

// What every command of the database changes that rewrites whole tables does before it
// writes: refused on an old closing's data, the administrator password with three tries, the
// shop keeper's confirmation naming what changes, and only once answered Yes a checked copy of
// the shop into the home's "Before changes" folder (a failed copy stops the command with
// nothing changed), kept there as long as the workstation keeps such copies (CopyHistory).
// The command then runs in one transaction and says its end only after the commit; the rows it
// changed, table by table, are counted while this lives and logged by `done`.
class TableRewrite {
public:
    TableRewrite(Session& session, QString command);
    // The same with the password asked in other words (and tries).
    TableRewrite(Session& session, QString command, AdministratorPassword::Asking asking);
    ~TableRewrite();
    TableRewrite(const TableRewrite&) = delete;
    TableRewrite& operator=(const TableRewrite&) = delete;

    // False (and said why, where there is something to say) when the command must stop.
    // `confirmation` is asked before the copy, with No preselected; empty asks nothing.
    bool begin(const QString& confirmation, const QString& confirmationTitle) const;
    // The same without the copy, for a command that checks its own data before the copy.
    bool beginWithoutCopy() const;
    // The second half of `begin`, for a command that checks its own data in between.
    bool confirmAndCopy(const QString& confirmation, const QString& confirmationTitle) const;
    // The checked copy that `begin` took, for the messages.
    const QString& copyPath() const { return copy; }

    // After the commit: the command and the rows it changed go to the log, with the copy.
    void done() const;
    // A failure of the command's transaction, rolled back: which step failed and why.
    void sayFailure(const QString& step, const SqlError& error) const;

    // Asks for the administrator password as the service code boxes did.
    static bool passwordGiven(Session& session);
    static AdministratorPassword::Asking serviceCode();

private:
    Session& session;
    QString command;
    AdministratorPassword::Asking asking;
    mutable QString copy;
    std::unique_ptr<ChangedRows> changed;
};
