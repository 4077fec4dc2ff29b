// The order list without a screen: the companies and their items, adding an item once with
// 10 packs, the quantities typed in place, the list's value at average cost, clearing it after
// the question, and the order form on the line printer byte for byte.
#include "ForwardingPort.h"
#include "OrderListShop.h"
#include "PrintedLine.h"
#include "RecordingPrinterPort.h"
#include "RefusedWrites.h"

#include "printing/PrinterControl.h"
#include "stock/OrderList.h"

#include <QTest>

namespace {

using Rows = QList<QStringList>;
constexpr char On = PrinterControl::CondensedOn;
constexpr char Wide = PrinterControl::DoubleWidth;

struct OrderShop {
    TestWorkstation ws;
    RecordingPrinterPort port;
    OrderList list;

    OrderShop() : list(ws.session(), [this] { return std::make_unique<ForwardingPort>(port); }) {
        ws.createShop("orderlist", OrderListShop::fill);
    }

    Rows listed() {
        Rows rows;
        const std::optional<OrderList::Shown> shown = list.show();
        if (!shown)
            return {{"read failed"}};
        for (const OrderListRow& row : shown->rows)
            rows.append(
                {row.code, row.name, QString::number(row.quantity), QString::number(row.per)});
        return rows;
    }
};

} // namespace

class OrderListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // By name, each code padded to four digits and kept whole as the entry's data.
    void companiesByName() {
        OrderShop shop;
        const std::optional<QList<OrderListCompany>> companies = shop.list.companies();
        QVERIFY(companies);
        QCOMPARE(companies->size(), 3);
        QCOMPARE(companies->at(0).entry, QString("0002        ABBOTT"));
        QCOMPARE(companies->at(1).entry, QString("0001        GSK"));
        QCOMPARE(companies->at(2).entry, QString("12345        SEARLE"));
        QCOMPARE(companies->at(2).code, 12345LL);
    }

    void itemsOfOneCompanyByName() {
        OrderShop shop;
        const std::optional<GridContent> items = shop.list.items(1);
        QVERIFY(items);
        QCOMPARE(items->headings, QStringList({"S.NO", "Code", "Name", "QTY"}));
        QCOMPARE(items->rows,
                 Rows({{"1", "C1", "CALPOL SYRUP", "12"}, {"2", "P100", "PANADOL 500", "40"}}));
        QCOMPARE(shop.list.items(12345)->rows.size(), 1);
        QCOMPARE(shop.list.items(99)->rows.size(), 0);
    }

    // An item comes in with 10 packs and Per 0; the second time it is refused, on this
    // counter or another.
    void anItemIsAddedOnce() {
        OrderShop shop;
        QCOMPARE(shop.list.add("P100", "PANADOL 500"), OrderList::Added::Added);
        QCOMPARE(shop.list.add("A1", "AMOXIL 250"), OrderList::Added::Added);
        QCOMPARE(shop.ws.prompter().count(), 0);
        QCOMPARE(shop.listed(),
                 Rows({{"A1", "AMOXIL 250", "10", "0"}, {"P100", "PANADOL 500", "10", "0"}}));

        QCOMPARE(shop.list.add("P100", "PANADOL 500"), OrderList::Added::AlreadyAdded);
        QCOMPARE(shop.ws.prompter().last().text, QString("This Item is already added to the list"));
        QCOMPARE(shop.ws.prompter().last().title, QString("Added Already"));

        TestWorkstation other("COUNTER-2");
        other.joinShopOf(shop.ws);
        OrderList second(other.session(), nullptr);
        QCOMPARE(second.add("A1", "AMOXIL 250"), OrderList::Added::AlreadyAdded);
        QCOMPARE(shop.ws.db().value("select count(*) from PerOrder").toInt(), 2);
    }

    // A name with a quote goes in as typed.
    void aQuoteInANameIsKept() {
        OrderShop shop;
        QCOMPARE(shop.list.add("X'1", "CHILDREN'S SYRUP"), OrderList::Added::Added);
        QCOMPARE(shop.listed(), Rows({{"X'1", "CHILDREN'S SYRUP", "10", "0"}}));
    }

    // Each row at its item's average cost; an item no longer in stock counts nothing.
    void theListIsValuedAtAverageCost() {
        OrderShop shop;
        shop.ws.db().run("insert into PerOrder (Itemcode, ItemName, Qty, Per) values "
                         "('P100', 'PANADOL 500', 10, 0), ('A1', 'AMOXIL 250', 3, 0), "
                         "('GONE', 'OLD ITEM', 50, 0), ('C1', 'CALPOL SYRUP', 0, 0)");
        const std::optional<OrderList::Shown> shown = shop.list.show();
        QVERIFY(shown);
        QCOMPARE(shown->rows.size(), 4);
        // 10 x 12.50 + 3 x 45.25
        QCOMPARE(shown->value, 260.75);
        QCOMPARE(OrderList::valueText(shown->value), QString("Amount : 260.75"));
        QCOMPARE(OrderList::countText(shown->rows.size()), QString("Total : 4"));
        QCOMPARE(OrderList::valueText(0), QString("Amount : 0.00"));
    }

    void typedQuantities_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("kept");
        QTest::newRow("a whole number") << "25" << true << "25";
        QTest::newRow("blanks around it") << " 7 " << true << "7";
        QTest::newRow("none") << "0" << true << "0";
        QTest::newRow("emptied") << "" << false << "10";
        QTest::newRow("a fraction") << "2.5" << false << "10";
        QTest::newRow("below none") << "-3" << false << "10";
        QTest::newRow("letters") << "ten" << false << "10";
        QTest::newRow("too many") << "1000000" << false << "10";
    }

    // A refused quantity is said, naming the column, and the row keeps its quantity.
    void typedQuantities() {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, kept);
        OrderShop shop;
        shop.list.add("P100", "PANADOL 500");
        const long long rowid = shop.list.show()->rows.at(0).rowid;
        QCOMPARE(shop.list.changeQuantity(rowid, typed), taken);
        QCOMPARE(shop.listed().at(0).at(2), kept);
        if (taken) {
            QCOMPARE(shop.ws.prompter().count(), 0);
        } else {
            QCOMPARE(shop.ws.prompter().count(), 1);
            QVERIFY(shop.ws.prompter().last().text.startsWith("The Qty must be a whole number"));
        }
    }

    // No, the default, keeps the list; Yes empties it.
    void clearingAsksFirst() {
        OrderShop shop;
        shop.list.add("P100", "PANADOL 500");
        ScriptedPrompter& prompter = shop.ws.prompter();
        prompter.queueAnswer(Prompter::Answer::No);
        QVERIFY(!shop.list.clear());
        QCOMPARE(prompter.last().text, QString("Are you sure to delete the order list?"));
        QCOMPARE(prompter.last().title, QString("Clear Order Table"));
        QCOMPARE(prompter.last().buttons, Prompter::Buttons::YesNo);
        QCOMPARE(prompter.last().preselected, Prompter::Answer::No);
        QCOMPARE(shop.listed().size(), 1);
        prompter.queueAnswer(Prompter::Answer::Yes);
        QVERIFY(shop.list.clear());
        QCOMPARE(shop.listed().size(), 0);
    }

    // A refused write is said once and adds nothing.
    void aFailedAddIsSaid() {
        OrderShop shop;
        refuseWrites(shop.ws.db(), "order_full", "insert", "PerOrder", "disk full");
        QCOMPARE(shop.list.add("P100", "PANADOL 500"), OrderList::Added::Failed);
        QCOMPARE(shop.ws.prompter().count(), 1);
        QVERIFY(shop.ws.prompter().last().text.contains("disk full"));
        QCOMPARE(shop.ws.prompter().last().title, QString(OrderList::Title));
        QCOMPARE(shop.listed().size(), 0);
    }

    // The order form: the title in double width, the shop's name and address, one numbered
    // line per item by name; a name too long for its column is cut there, never wrapped.
    void theOrderFormByteForByte() {
        OrderShop shop;
        shop.ws.db().run(
            "insert into PerOrder (Itemcode, ItemName, Qty, Per) values "
            "('P100', 'PANADOL 500', 10, 0), "
            "('LONGCODE123', 'A VERY LONG ITEM NAME THAT RUNS PAST ITS COLUMN', 1234, 0)");
        QVERIFY(shop.list.print());
        const QString dashes = repeated(66, '-');
        const QByteArray expected = printout(
            {PrintedLine().code(On),
             PrintedLine().then(spaces(15)).code(On).code(Wide).then("O R D E R F O R M").code(On),
             PrintedLine(), PrintedLine().code(On).then("CITY PHARMACY"),
             PrintedLine().code(On).then("MAIN ROAD LAHORE"), PrintedLine(dashes),
             PrintedLine()
                 .at(1, "S#")
                 .at(5, "ITEM CODE")
                 .at(15, "ITEM NAME")
                 .at(50, "QTY")
                 .at(58, "REMARKS"),
             PrintedLine(dashes),
             PrintedLine()
                 .at(1, "1")
                 .at(5, "LONGCODE12")
                 .at(15, "A VERY LONG ITEM NAME THAT RUNS PAS")
                 .at(50, "1234")
                 .at(58, "|"),
             PrintedLine().at(1, "2").at(5, "P100").at(15, "PANADOL 500").at(50, "10").at(58, "|"),
             PrintedLine(dashes), PrintedLine("Total : 2"), PrintedLine(), PrintedLine(),
             PrintedLine()});
        QCOMPARE(shop.port.printouts().size(), 1);
        QCOMPARE(shop.port.last(), expected);
    }

    void anEmptyListPrintsItsFrame() {
        OrderShop shop;
        QVERIFY(shop.list.print());
        QVERIFY(shop.port.last().contains("Total : 0\r\n\r\n\r\n\r\n"));
    }

    // A printer that does not take the form is said; nothing else changes.
    void aRefusedPrintoutIsSaid() {
        OrderShop shop;
        shop.list.add("P100", "PANADOL 500");
        shop.port.failWith("The printer is off.");
        QVERIFY(!shop.list.print());
        QCOMPARE(shop.ws.prompter().last().text,
                 QString("The order form could not be printed. The printer is off."));
        QCOMPARE(shop.listed().size(), 1);
    }
};

QTEST_GUILESS_MAIN(OrderListTest)
#include "tst_orderlist.moc"
