#pragma once

#include "master/CodeListKind.h"
#include "master/DeleteResult.h"

#include <QList>
#include <QString>
#include <functional>

class Session;

// Deleting one entry of a code list: refused while other records refer to it, asked
// first, and checked again under the write lock, so that a record saved on another
// counter while the question was open still protects the entry.
class EntryDeletion {
public:
    struct Rule {
        QString table;
        QString codeColumn;
        QList<CodeListKind::Reference> references;
        QString referencedText;
        QString confirmText;
    };

    EntryDeletion(Session& session, Rule rule);

    bool referenced(long long code) const;
    // `beforeMessage` runs after the delete and before "Record Deleted" is shown.
    DeleteResult remove(const QString& codeText, const std::function<void()>& beforeMessage) const;

private:
    Session& session;
    Rule rule;
};
