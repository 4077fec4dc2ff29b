#include "invoicing/LookupList.h"

#include "base/Rounding.h"

#include <algorithm>

void LookupList::openCustomers(QList<CustomerRecord> found) {
    close();
    listMode = Mode::Customers;
    customers = std::move(found);
}

void LookupList::openItems(QList<ItemRecord> found, bool showPackValues) {
    close();
    listMode = Mode::Items;
    packValues = showPackValues;
    items = std::move(found);
    for (const ItemRecord& item : std::as_const(items)) {
        costs << Rounding::formattedValue(packValues ? item.packCost : item.unitCost(), 2);
        sales << Rounding::formattedValue(packValues ? item.packPrice : item.unitPrice(), 2);
    }
}

void LookupList::close() {
    listMode = Mode::None;
    packValues = false;
    customers.clear();
    items.clear();
    costs.clear();
    sales.clear();
    topRow = 0;
    cursorRow = 0;
}

int LookupList::count() const {
    switch (listMode) {
    case Mode::Customers:
        return static_cast<int>(customers.size());
    case Mode::Items:
        return static_cast<int>(items.size());
    case Mode::None:
        break;
    }
    return 0;
}

int LookupList::visibleCount() const {
    return std::min(count(), VisibleRows);
}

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

LookupList::RowTexts LookupList::rowTexts(int index) const {
    if (index < 0 || index >= count())
        return {};
    if (listMode == Mode::Customers) {
        const CustomerRecord& customer = customers[index];
        return {QString::number(customer.accno), customer.name, {}, {}, {}, customer.address};
    }
    const ItemRecord& item = items[index];
    const long long stock = packValues ? item.packs : item.unitsInStock();
    return {item.code,
            item.name,
            Rounding::formatted(costs[index], 2),
            Rounding::formatted(sales[index], 2),
            QString::number(stock),
            packValues ? QString() : item.companyName};
}

void LookupList::moveUp() {
    if (cursorRow == 0)
        return;
    --cursorRow;
    topRow = std::min(topRow, cursorRow);
}

void LookupList::moveDown() {
    if (cursorRow + 1 >= count())
        return;
    ++cursorRow;
    topRow = std::max(topRow, cursorRow - VisibleRows + 1);
}

int LookupList::priceScale(int index) const {
    return packValues ? 1 : items[index].units();
}

void LookupList::keepCost(int index, double shown, double packCost) {
    costs[index] = Rounding::formattedValue(shown, 2);
    items[index].packCost = packCost;
}

void LookupList::keepSale(int index, double shown, double packPrice) {
    sales[index] = Rounding::formattedValue(shown, 2);
    items[index].packPrice = packPrice;
}
