#pragma once

#include "stock/OrderListRow.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The order form on the line printer, condensed, 66 columns: the title in double width, the
// shop's name and address, then one numbered line per item with its code, name, quantity and
// a ruled remarks column. A code, name or quantity is cut to its column on the paper only, so
// a long name never pushes the line onto the next one.
class OrderListForm {
public:
    static constexpr int Width = 66;
    static constexpr int CodeColumn = 5;
    static constexpr int NameColumn = 15;
    static constexpr int QuantityColumn = 50;
    static constexpr int RemarksColumn = 58;

    static QByteArray text(const QList<OrderListRow>& rows, const QString& shopName,
                           const QString& address);
};
