#pragma once

#include "master/EntryDeletion.h"

#include "data/GridContent.h"
#include "master/DeleteResult.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

class PrinterPort;
class Session;

// The account customers of the addition card: codes, saving (an existing code is
// overwritten without asking and keeps its balance), deleting, the search list and the
// printed list. Every message goes through the session's prompter.
class CustomerList {
public:
    enum class SearchBy { Name, Area };
    enum class Order { ByName, ByCode };
    enum class SaveResult { Saved, BadCode, BadName, BadAddress, Failed };

    // The search list as the user set it; the printed list follows it too.
    struct Search {
        QString text;
        SearchBy by = SearchBy::Name;
        Order order = Order::ByName;
    };
    // The entry frame; `area` is the chosen entry of the area list.
    struct Entry {
        QString code;
        QString name;
        QString address;
        QString area;
    };

    explicit CustomerList(Session& session);

    std::optional<long long> nextCode() const;
    // `beforeMessage` runs after the write and before "Recode Saved" shows.
    SaveResult save(const Entry& entry, const std::function<void()>& beforeMessage = {});
    // `beforeMessage` runs after the delete and before "Record Deleted" shows.
    DeleteResult remove(const QString& codeText, const std::function<void()>& beforeMessage = {});
    // Code, name, address and area code of the customers the search finds.
    // How many customers a page of the list holds.
    static constexpr int PageRows = 200;
    // A page of the customers the search finds, from `offset`.
    GridContent searchList(const Search& search, int offset = 0) const;

    // The printed list; errors pass to the caller as SqlError.
    QByteArray printout(const Search& search) const;
    bool print(const Search& search, PrinterPort& port) const;

private:
    struct Statement {
        QString sql;
        QVariantList params;
    };
    static Statement searchStatement(const Search& search);
    EntryDeletion deletion() const;
    void write(long long code, const Entry& entry) const;

    Session& session;
};
