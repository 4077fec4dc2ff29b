/*
 * Holds one lookup list at a time, customers or items, each in its own PickList, and sends count,
 * scrolling and row texts to the one the mode names. Opening always closes first, so the mode,
 * pack flag, shown prices and paging state start afresh. An item list then keeps one cost and one
 * sale price per row, in the same order as its items.
 */
#include "invoicing/LookupList.h"

#include "base/Rounding.h"

#include <algorithm>

void LookupList::openCustomers(QList<CustomerRecord> found) {
    close();
    listMode = Mode::Customers;
    customers.open(std::move(found));
}

// The pack flag is set before appending, because appendItems reads it to choose pack or unit
// prices for the shown costs and sales.
void LookupList::openItems(QList<ItemRecord> found, bool showPackValues) {
    close();
    listMode = Mode::Items;
    packValues = showPackValues;
    items.open({});
    appendItems(found, false);
}

// Only records the paging state; call it after openItems, whose close() clears both values.
void LookupList::pageItems(const QString& typed, bool moreFollow) {
    paged = typed;
    more = moreFollow;
}

// Each row found adds one cost and one sale, so costs and sales stay indexed like the items and
// rowTexts and keepCost can use the row index.
void LookupList::appendItems(const QList<ItemRecord>& found, bool moreFollow) {
    items.append(found);
    for (const ItemRecord& item : found) {
        costs << Rounding::formattedValue(packValues ? item.packCost : item.unitCost(), 2);
        sales << Rounding::formattedValue(packValues ? item.packPrice : item.unitPrice(), 2);
    }
    more = moreFollow;
}

void LookupList::close() {
    listMode = Mode::None;
    packValues = false;
    customers.close();
    items.close();
    costs.clear();
    sales.clear();
    paged.clear();
    more = false;
}

int LookupList::count() const {
    switch (listMode) {
    case Mode::Customers:
        return customers.count();
    case Mode::Items:
        return items.count();
    case Mode::None:
        break;
    }
    return 0;
}

int LookupList::top() const {
    return listMode == Mode::Customers ? customers.top() : items.top();
}

int LookupList::cursor() const {
    return listMode == Mode::Customers ? customers.cursor() : items.cursor();
}

int LookupList::visibleCount() const {
    return std::min(count(), VisibleRows);
}

// Example: 3 rows give 150 + 1050 = 1200; from 8 rows on (2950 and more) it stays at 2815.
int LookupList::heightTwips() const {
    return std::min(150 + 350 * count(), 2815);
}

QString LookupList::heading() const {
    if (listMode == Mode::Customers)
        return " Acc No        Name                                                         "
               "Address";
    return QString("  Code       Item Name                                                        "
                   "Trade Price                 Stock             ") +
           (packValues ? "Location" : "Company");
}

// An index outside the list gives all-empty texts; a customer row leaves the price and stock texts
// empty.
LookupList::RowTexts LookupList::rowTexts(int index) const {
    if (index < 0 || index >= count())
        return {};
    if (listMode == Mode::Customers) {
        const CustomerRecord& customer = customers.at(index);
        return {QString::number(customer.accno), customer.name, {}, {}, {}, customer.address};
    }
    const ItemRecord& item = items.at(index);
    const long long stock = packValues ? item.packs : item.unitsInStock();
    return {item.code,
            item.name,
            Rounding::formatted(costs[index], 2),
            Rounding::formatted(sales[index], 2),
            QString::number(stock),
            packValues ? QString() : item.companyName};
}

void LookupList::moveUp() {
    if (listMode == Mode::Customers)
        customers.moveUp();
    else
        items.moveUp();
}

void LookupList::moveDown() {
    if (listMode == Mode::Customers)
        customers.moveDown();
    else
        items.moveDown();
}

int LookupList::priceScale(int index) const {
    return packValues ? 1 : items.at(index).units();
}

void LookupList::keepCost(int index, double shown, double packCost) {
    costs[index] = Rounding::formattedValue(shown, 2);
    items.at(index).packCost = packCost;
}

void LookupList::keepSale(int index, double shown, double packPrice) {
    sales[index] = Rounding::formattedValue(shown, 2);
    items.at(index).packPrice = packPrice;
}
