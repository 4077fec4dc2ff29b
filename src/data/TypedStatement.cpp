/*
 * Runs a statement the user typed for the Execute command. parts() splits the text at semicolons
 * that lie outside quotes, brackets and comments. execute() refuses old-data mode, empty text and
 * any part that would begin or end a transaction, and only then asks for the administrator
 * password. It then runs every part inside one WriteTransaction and counts the rows changed by the
 * parts that insert, update, delete or replace. An SqlError from any part skips the commit and is
 * shown with the engine's description and code.
 */
#include "data/TypedStatement.h"

#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/ChangedRows.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

// The first word of a part, in small letters.
QString partFirstWord(const QString& part) {
    // Leading blanks are dropped and the word stops at the first non-letter, so "  DELETE FROM t"
    // gives "delete". A part starting with any other word, such as "with", adds nothing to the
    // count.
    const QString text = part.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isLetter())
        ++end;
    return text.left(end).toLower();
}

bool partChangesRows(const QString& part) {
    const QString word = partFirstWord(part);
    return word == "insert" || word == "update" || word == "delete" || word == "replace";
}

// A part that would end or nest the command's own transaction.
bool partControlsTransaction(const QString& part) {
    // "end" is taken as well, since SQLite treats END as a synonym for COMMIT.
    static const QStringList words{"begin", "commit", "end", "rollback", "savepoint", "release"};
    return words.contains(partFirstWord(part));
}

} // namespace

TypedStatement::TypedStatement(Session& session) : TypedStatement(session, Wording()) {}

TypedStatement::TypedStatement(Session& session, Wording wording)
    : session(session), wording(std::move(wording)) {}

QStringList TypedStatement::parts(const QString& typed) {
    QStringList found;
    QString current;
    QChar closing; // the quote or bracket being read; null outside one
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed[i];
        // Inside a quote every character is copied, semicolons included. A doubled quote closes
        // and reopens at once, so 'it''s;x' stays inside one part.
        if (!closing.isNull()) {
            current += c;
            if (c == closing)
                closing = QChar();
            continue;
        }
        // A line comment is skipped up to its newline, which ++i then steps past. A space stands
        // in for it so that the words on either side do not join.
        if (c == '-' && i + 1 < typed.size() && typed[i + 1] == '-') {
            const qsizetype end = typed.indexOf('\n', i);
            i = end < 0 ? typed.size() : end;
            current += ' ';
            continue;
        }
        if (c == '/' && i + 1 < typed.size() && typed[i + 1] == '*') {
            const qsizetype end = typed.indexOf("*/", i + 2);
            i = end < 0 ? typed.size() : end + 1;
            current += ' ';
            continue;
        }
        // Blank pieces, as between ";;", are dropped.
        if (c == ';') {
            if (!current.trimmed().isEmpty())
                found << current.trimmed();
            current.clear();
            continue;
        }
        if (c == '\'' || c == '"' || c == '`')
            closing = c;
        else if (c == '[')
            closing = ']';
        current += c;
    }
    // The last part needs no closing semicolon.
    if (!current.trimmed().isEmpty())
        found << current.trimmed();
    return found;
}

bool TypedStatement::passwordGiven() const {
    return AdministratorPassword(session).ask({"Enter Password please", "Administrator Password",
                                               "Password invalid. Can not execute", "Sorry!"});
}

TypedStatement::Outcome TypedStatement::execute(const QString& typed) const {
    Prompter& prompter = session.prompter();
    if (session.oldDataMode()) {
        prompter.inform(OldDataMessage::Text, OldDataMessage::Title, Prompter::Icon::Warning);
        return {};
    }
    const QStringList statements = parts(typed);
    if (statements.isEmpty()) {
        prompter.inform("Type the statement to execute first.", Title);
        return {};
    }
    // One part that controls a transaction refuses the whole text before anything runs.
    for (const QString& part : statements)
        if (partControlsTransaction(part)) {
            prompter.inform("The statement runs as one task: it can not begin, commit or roll "
                            "back a transaction of its own.",
                            Title, Prompter::Icon::Warning);
            return {};
        }
    if (!passwordGiven())
        return {};
    const Database db(session);
    int changed = 0;
    // What it changed is logged, never the statement itself, which may hold a password.
    const ChangedRows tally(session, "Typed statement");
    try {
        WriteTransaction transaction(db);
        for (const QString& part : statements) {
            // changes() is read right after each row-changing part, so other parts add nothing to
            // the count.
            db.run(part);
            if (partChangesRows(part))
                changed += db.changes();
        }
        // The commit comes only after every part ran; a part that throws leaves it unreached.
        transaction.commit();
    } catch (const SqlError& error) {
        prompter.inform(error.description() + " : " + QString::number(error.engineCode()),
                        wording.failedTitle, Prompter::Icon::Critical);
        return {};
    }
    // The tally is logged only when some row changed.
    if (changed > 0)
        tally.log();
    prompter.inform(QString("%1\n%2 row(s) changed.").arg(wording.done).arg(changed),
                    wording.doneTitle);
    return {true, changed};
}
