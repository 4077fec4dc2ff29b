/*
 * Builds the order form line by line on a TextPage, with PrinterControl codes for condensed and
 * double-width print, and returns the page's bytes for the line printer.
 */
#include "stock/OrderListForm.h"

#include "printing/PrinterControl.h"
#include "printing/TextPage.h"

QByteArray OrderListForm::text(const QList<OrderListRow>& rows, const QString& shopName,
                               const QString& address) {
    using namespace PrinterControl;
    TextPage page;
    // The condensed code is sent on its own first line, and again around the double-width title.
    page.line().control(CondensedOn);
    page.line()
        .append(QString(15, ' '))
        .control(CondensedOn)
        .control(DoubleWidth)
        .append("O R D E R F O R M")
        .control(CondensedOn);
    page.blank();
    page.line().control(CondensedOn).append(shopName);
    page.line().control(CondensedOn).append(address);
    page.rule(Width);
    page.line()
        .at(1, "S#")
        .at(CodeColumn, "ITEM CODE")
        .at(NameColumn, "ITEM NAME")
        .at(QuantityColumn, "QTY")
        .at(RemarksColumn, "REMARKS");
    page.rule(Width);
    int number = 0;
    // Serials count from 1 in the list's order. Each cell is cut to the gap before the next
    // column: serial 4, code 10, name 35 and quantity 8 characters.
    for (const OrderListRow& row : rows)
        page.line()
            .at(1, QString::number(++number), CodeColumn - 1)
            .at(CodeColumn, row.code, NameColumn - CodeColumn)
            .at(NameColumn, row.name, QuantityColumn - NameColumn)
            .at(QuantityColumn, QString::number(row.quantity), RemarksColumn - QuantityColumn)
            .at(RemarksColumn, "|");
    page.rule(Width);
    page.line().append("Total : " + QString::number(rows.size()));
    page.blank(3);
    return page.bytes();
}
