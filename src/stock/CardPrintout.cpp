#include "stock/CardPrintout.h"

#include "data/SqlError.h"
#include "printing/PrinterPort.h"
#include "printing/TextPage.h"
#include "stock/CardPrintData.h"

CardPrintout::CardPrintout(Session& session, PortFactory ports)
    : session(session), ports(std::move(ports)) {}

bool CardPrintout::print(long long number) const {
    std::optional<CardPrintData> data;
    try {
        data = CardPrintData::gather(session, number);
    } catch (const SqlError&) {
        return false;
    }
    if (!data)
        return false;
    PortPrintout printout{ports ? ports() : nullptr, page(*data)};
    if (!printout.port)
        return false;
    if (writing) {
        writing(std::move(printout), [](const std::optional<QString>&) {});
        return true;
    }
    return !printout.write();
}

QByteArray CardPrintout::page(const CardPrintData& data) {
    TextPage page;
    page.line().at(1, "S T O C K   A D D I T I O N").at(60, data.cardLabel());
    page.line()
        .at(1, "Party Name : " + data.partyName)
        .at(60, "DATE :" + data.date.toString("dd-MM-yyyy"));
    page.rule(78, '=');
    page.line()
        .at(1, "SNO")
        .at(6, "QTY")
        .at(12, "BON")
        .at(18, "DISCRIPTION")
        .rightAt(56, "RATE")
        .rightAt(64, "DISC")
        .rightAt(78, "N.AMOUNT");
    page.rule(78, '=');
    int printed = 0;
    for (const CardPrintData::Row& row : data.rows) {
        page.line()
            .at(1, QString::number(++printed))
            .at(6, QString::number(row.quantity))
            .at(12, row.bonusSign + row.bonus)
            .at(18, row.name, 30)
            .rightAt(56, row.price)
            .rightAt(64, row.discount.isEmpty() ? QString() : row.discount + row.discountSign)
            .rightAt(78, row.net);
    }
    page.rule(78, '=');
    page.line()
        .at(1, "ADD STOCK TOTAL :")
        .at(20, "Items : " + QString::number(data.rows.size()))
        .rightAt(78, data.total);
    return page.bytes();
}
