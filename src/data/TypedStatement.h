#pragma once

#include <QString>
#include <QStringList>

class Session;

// "Execute": runs a statement the shop keeper typed, as typed (running it is the command's
// job), after the administrator password. A statement of several parts (separated by ";")
// runs whole in one transaction: a part that fails leaves nothing of the others. Refused in
// old-data mode. Success says "Task Completed" with the rows changed; a failure says the
// engine's description and its number.
class TypedStatement {
public:
    static constexpr const char* Title = "Execute";

    struct Outcome {
        bool ran = false;    // every part ran and was committed
        int rowsChanged = 0; // by the parts that insert, update or delete
    };

    // What the command says, where a window words it its own way.
    struct Wording {
        QString done = "Task Completed";
        QString doneTitle = Title;
        QString failedTitle = Title;
    };

    explicit TypedStatement(Session& session);
    TypedStatement(Session& session, Wording wording);

    Outcome execute(const QString& typed) const;

    // The statement's parts, split at the semicolons outside quotes, brackets and comments;
    // blank parts left out.
    static QStringList parts(const QString& typed);

private:
    bool passwordGiven() const;

    Session& session;
    Wording wording;
};
