#pragma once

#include "data/GridContent.h"
#include "printing/PortPrintout.h"
#include "stock/OrderListCompany.h"
#include "stock/OrderListRow.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class PrinterPort;
class Session;
class SqlError;

// The order list of the "&List Making" window: items picked company by company into
// `PerOrder` (10 packs each), their quantities changed, the list valued at average cost,
// cleared after the question, and printed as the order form on the line printer. Every
// message goes through the session's prompter; a failed statement is said once with its
// cause and leaves the list as it was.
class OrderList {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;
    enum class Added { Added, AlreadyAdded, Failed };

    static constexpr const char* Title = "List Information";
    static constexpr long long AddedQuantity = 10;

    // The list as the grid shows it, by item name, and its value.
    struct Shown {
        QList<OrderListRow> rows;
        double value = 0;
    };

    OrderList(Session& session, PortFactory ports);

    // How the order form reaches its port; written at once when none is given.
    void setWriting(PortPrintout::Writing how) { writing = std::move(how); }

    // "0007        GSK": the code padded to four digits, eight spaces, the name.
    static QString companyEntry(long long code, const QString& name);
    // The companies by name; nothing when the read failed.
    std::optional<QList<OrderListCompany>> companies() const;
    // Code, Name and QTY (packs in stock) of the company's items by name.
    std::optional<GridContent> items(long long company) const;

    // Adds the item with 10 packs; an item already in the list is refused, saying so.
    Added add(const QString& code, const QString& name);
    std::optional<Shown> show() const;
    // Sets the quantity of the row; a text that is no whole number of packs is refused,
    // saying so. False when nothing changed.
    bool changeQuantity(long long rowid, const QString& typed);
    // Asks first (No the default); true when the list was emptied.
    bool clear();
    // The order form of the list as it stands; false when it could not be read or printed.
    bool print();

    static QString countText(qsizetype rows);
    static QString valueText(double value);

private:
    void readFailed(const QString& what, const SqlError& error) const;
    void writeFailed(const QString& what, const SqlError& error) const;

    Session& session;
    PortFactory ports;
    PortPrintout::Writing writing;
};
