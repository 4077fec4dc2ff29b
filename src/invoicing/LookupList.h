#pragma once

#include "base/PickList.h"
#include "invoicing/CustomerRecord.h"
#include "invoicing/ItemRecord.h"

#include <QList>
#include <QString>

// The list that opens over the sheet when a lookup finds several customers or items:
// every row found, shown 8 at a time, with the cursor row. The item list shows unit
// prices; the items of a formula show the stored pack prices.
class LookupList {
public:
    enum class Mode { None, Customers, Items };
    static constexpr int VisibleRows = 8;

    // The texts of one list row: code (or account), name, cost, sale price, stock and
    // company (or address).
    struct RowTexts {
        QString code;
        QString name;
        QString cost;
        QString sale;
        QString stock;
        QString company;
    };

    void openCustomers(QList<CustomerRecord> found);
    void openItems(QList<ItemRecord> found, bool packValues);
    // An item list read a page at a time: what was typed, and whether more may follow.
    void pageItems(const QString& typed, bool more);
    bool morePending() const { return more; }
    const QString& pagedText() const { return paged; }
    void appendItems(const QList<ItemRecord>& found, bool moreFollow);
    void close();

    Mode mode() const { return listMode; }
    bool isOpen() const { return listMode != Mode::None; }
    bool showsPackValues() const { return packValues; }
    int count() const;
    int visibleCount() const;
    int top() const;
    int cursor() const;
    // Height in twips: 150 + 350 a row, at most 2815 (8 rows).
    int heightTwips() const;
    QString heading() const;
    RowTexts rowTexts(int index) const;

    // One row at a time; the shown rows follow past the first or eighth.
    void moveUp();
    void moveDown();

    const CustomerRecord& customer(int index) const { return customers.at(index); }
    const ItemRecord& item(int index) const { return items.at(index); }

    // What one typed unit of the cursor row's price boxes means in `stock`: the units of
    // a pack where the list shows unit prices, 1 where it shows pack prices.
    int priceScale(int index) const;
    // Keeps a price written to `stock`: the list shows it as typed, and the row, when
    // chosen, is filled from the stored pack price.
    void keepCost(int index, double shown, double packCost);
    void keepSale(int index, double shown, double packPrice);

private:
    Mode listMode = Mode::None;
    bool packValues = false;
    PickList<CustomerRecord> customers{VisibleRows};
    PickList<ItemRecord> items{VisibleRows};
    // The prices the item list shows, by row.
    QList<double> costs;
    QList<double> sales;
    QString paged;
    bool more = false;
};
