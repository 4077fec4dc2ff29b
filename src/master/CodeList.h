#pragma once

#include "master/EntryDeletion.h"

#include "data/GridContent.h"
#include "master/CodeListKind.h"
#include "master/DeleteResult.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class PrinterPort;
class Session;

// The company, party and area lists of the addition card: codes, saving, deleting,
// the search list and the printed list. Every message goes through the session's prompter;
// a failing statement is reported with its description and nothing half-written stays.
class CodeList {
public:
    enum class Order { ByName, ByCode };
    enum class SaveResult { Added, Replaced, Declined, BadCode, BadName, Failed };

    CodeList(Session& session, CodeListKind kind);

    const CodeListKind& kind() const { return listKind; }

    // The highest code plus 1 (1 on an empty list); nothing when the statement failed.
    std::optional<long long> nextCode() const;
    // Adds the entry, or renames an existing one once the user agrees.
    SaveResult save(const QString& codeText, const QString& name);
    // `beforeMessage` runs after the delete and before "Record Deleted" shows.
    DeleteResult remove(const QString& codeText, const std::function<void()>& beforeMessage = {});
    // Code and name of the entries whose name starts with `nameStart` (all when empty).
    GridContent searchList(const QString& nameStart = {}, Order order = Order::ByCode) const;

    // The printed list; errors pass to the caller as SqlError.
    QByteArray printout() const;
    bool print(PrinterPort& port) const;

private:
    EntryDeletion deletion() const;
    // The stored name of the entry, or nothing when there is none.
    std::optional<QString> storedName(long long code) const;
    bool write(long long code, const QString& name) const;

    Session& session;
    CodeListKind listKind;
};
