// The salesman list and the salesman sale report without a screen: saving, finding and deleting
// salesmen with their refusals; the report's rows under each filter, its heading lines and net
// total; what "Show Report" makes of the frame as typed.
#include "RefusedWrites.h"
#include "SalesmanShop.h"
#include "ShownRows.h"
#include "TestWorkstation.h"

#include "layouts/SalesmanSaleLayout.h"
#include "reports/SalesmanReport.h"
#include "reports/SalesmanSaleRecord.h"
#include "reports/Salesmen.h"

#include <QTest>

using SalesmanShop::rowsOf;

namespace {

void openShop(TestWorkstation& ws) {
    // Fixes the clock at 25 May 2024 10:00 before the shop is created, so the record's opening
    // range (1 to 25 May) follows from this moment; SalesmanShop::fill supplies the salesmen,
    // invoices, areas and companies that every expected row below is drawn from.
    ws.clock().set(QDateTime({2024, 5, 25}, {10, 0}));
    ws.createShop("salesman", SalesmanShop::fill);
}

// The base filter set is salesman 1 with his stored name and every optional filter unset; each
// with... helper copies it and sets one filter, so each data row varies a single condition.
SalesmanFilters salesmanOne() {
    SalesmanFilters filters;
    filters.salesman = 1;
    filters.salesmanName = "ASLAM";
    return filters;
}

SalesmanFilters withDates(QDate from, QDate to) {
    SalesmanFilters filters = salesmanOne();
    // The data rows show both ends of the range are included, and that a range given the wrong way
    // round selects nothing rather than being swapped.
    filters.dates = ReportPeriod::range(from, to);
    return filters;
}

SalesmanFilters withInvoices(long long from, long long to) {
    SalesmanFilters filters = salesmanOne();
    filters.invoices = SalesmanFilters::Numbers{from, to};
    return filters;
}

SalesmanFilters withArea(long long code, const QString& name) {
    SalesmanFilters filters = salesmanOne();
    // The text is the code, six spaces and the name, the same form the record's areas() list shows
    // and the printout repeats after "Area Name : ", e.g. "100001      FAR EAST".
    filters.area = SalesmanListEntry{code, QString::number(code) + "      " + name};
    return filters;
}

SalesmanFilters withCompany(long long code, const QString& name) {
    SalesmanFilters filters = salesmanOne();
    filters.company = SalesmanListEntry{code, QString::number(code) + "      " + name};
    return filters;
}

SalesmanFilters withGroups(const QString& from, const QString& to) {
    SalesmanFilters filters = salesmanOne();
    // Groups are a from and to letter; the rows show the range is inclusive (A to A keeps A) and
    // that C to A selects nothing.
    filters.groups = SalesmanFilters::Letters{from, to};
    return filters;
}

// Only the salesman box is filled; the ticks stay off, which showReportTakesTheTickedFilters
// relies on when it finds no date, invoice, company or group filter taken.
SalesmanSaleTyped typedFor(const QString& salesman) {
    SalesmanSaleTyped typed;
    typed.salesman = salesman;
    return typed;
}

// Salesman 1's totals over all his invoices as Code|Item Name|Qty|Total|Net. Total minus Qty is
// the bonus, e.g. P1 has 16 sold plus 2 bonus, 18. The three nets add to the unfiltered net total:
// 150 + 160 + 60 = 370.00.
const QString P1All = "P1|PANADOL|16|18|160.00";
const QString B2All = "B2|BRUFEN SYRUP|3|3|150.00";
const QString X9All = "X9|SYRINGE 5CC|3|3|60.00";

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the filter, typed-frame and field types
// through the data rows.
Q_DECLARE_METATYPE(SalesmanFilters)
Q_DECLARE_METATYPE(SalesmanSaleTyped)
Q_DECLARE_METATYPE(SalesmanSaleRecord::Field)

class SalesmanReportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each line counts once, the two equal lines of invoice 201 both; Total is the quantity
    // with its bonus; invoice 201's over-all discount is in no item's figures. A counter sale
    // without a customer row and an item gone from stock count while no filter reads them.
    void readsTheSalesmansItemsUnderEachFilter_data() {
        QTest::addColumn<SalesmanFilters>("filters");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("netTotal");
        QTest::newRow("no filter: every invoice of his")
            << salesmanOne() << QStringList{B2All, P1All, X9All} << "370.00";
        // B2 sold 3 in all but only 1 in May; its other 2 are the 30 April sale of the next row.
        // Net: 50 + 90 + 60 = 200.00.
        QTest::newRow("May 2024, not May 2023")
            << withDates({2024, 5, 1}, {2024, 5, 31})
            << QStringList{"B2|BRUFEN SYRUP|1|1|50.00", "P1|PANADOL|9|11|90.00",
                           "X9|SYRINGE 5CC|3|3|60.00"}
            << "200.00";
        QTest::newRow("the last day included")
            << withDates({2024, 4, 30}, {2024, 4, 30}) << QStringList{"B2|BRUFEN SYRUP|2|2|100.00"}
            << "100.00";
        // With no rows the net total reads "0.00", not an empty text.
        QTest::newRow("dates the wrong way round")
            << withDates({2024, 5, 31}, {2024, 5, 1}) << QStringList{} << "0.00";
        // Net: 100 + 50 + 60 = 210.00.
        QTest::newRow("invoices 202 to 203")
            << withInvoices(202, 203)
            << QStringList{"B2|BRUFEN SYRUP|2|2|100.00", "P1|PANADOL|5|5|50.00",
                           "X9|SYRINGE 5CC|3|3|60.00"}
            << "210.00";
        QTest::newRow("area 1") << withArea(1, "NORTH")
                                << QStringList{"B2|BRUFEN SYRUP|1|1|50.00",
                                               "P1|PANADOL|11|13|110.00"}
                                << "160.00";
        QTest::newRow("area 100001, a code of six digits")
            << withArea(100001, "FAR EAST")
            << QStringList{"P1|PANADOL|5|5|50.00", "X9|SYRINGE 5CC|3|3|60.00"} << "110.00";
        // Item P1 has two stock rows under this company yet counts once, so its net stays 160.00
        // instead of doubling.
        QTest::newRow("company 25000: an item of two stock rows counts once")
            << withCompany(25000, "GSK") << QStringList{P1All} << "160.00";
        // 25000 is the start of 250000, and each selects only its own item, so codes are compared
        // whole, not by their leading digits.
        QTest::newRow("company 250000, not 25000")
            << withCompany(250000, "ABBOTT") << QStringList{B2All} << "150.00";
        QTest::newRow("groups A to A") << withGroups("A", "A") << QStringList{P1All} << "160.00";
        QTest::newRow("groups B to C") << withGroups("B", "C") << QStringList{B2All} << "150.00";
        QTest::newRow("groups C to A select nothing")
            << withGroups("C", "A") << QStringList{} << "0.00";
        // Each filter narrows the one before: May, invoice 201 alone, area 1, company 25000,
        // groups A to B leave only PANADOL, 4 sold plus 2 bonus, net 40.00.
        SalesmanFilters all = withDates({2024, 5, 1}, {2024, 5, 31});
        all.invoices = SalesmanFilters::Numbers{201, 201};
        all.area = SalesmanListEntry{1, "1      NORTH"};
        all.company = SalesmanListEntry{25000, "25000      GSK"};
        all.groups = SalesmanFilters::Letters{"A", "B"};
        QTest::newRow("every filter at once")
            << all << QStringList{"P1|PANADOL|4|6|40.00"} << "40.00";
        // Salesman 3 has no invoices and no name set; the report reads nothing and still gives
        // "0.00".
        SalesmanFilters other;
        other.salesman = 3;
        QTest::newRow("a salesman without invoices") << other << QStringList{} << "0.00";
        // A value that would change the statement if it were written into it matches nothing.
        QTest::newRow("a group that is no letter")
            << withGroups("Z' or 'x'='x", "Z") << QStringList{} << "0.00";
    }
    // The grid rows come from report.read, then the printout is built from that same read result,
    // so the net total and every printed row are checked against the grid row for row.
    void readsTheSalesmansItemsUnderEachFilter() {
        QFETCH(SalesmanFilters, filters);
        QFETCH(QStringList, rows);
        QFETCH(QString, netTotal);
        TestWorkstation ws;
        openShop(ws);
        const ReportDescription report = SalesmanReport::description(filters);
        const ReportResult read = report.read(ws.db(), report.defaults);
        QCOMPARE(shownRows(read, "|"), rows);
        const ReportDocument document = report.document(ws.db(), report.defaults, read, ws.clock());
        QCOMPARE(document.text(SalesmanSaleLayout::NetTotal), netTotal);
        QCOMPARE(document.rowCount(), int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            QCOMPARE(document.row(row).join('|'), rows[row]);
    }

    void thePrintoutCarriesTheFilterLines() {
        TestWorkstation ws;
        openShop(ws);
        // Every filter is set so each heading line's exact wording and spacing is checked;
        // together they keep only P1 with 5 sold, net 50.00.
        SalesmanFilters filters = withDates({2024, 5, 1}, {2024, 5, 25});
        filters.invoices = SalesmanFilters::Numbers{1, 204};
        filters.area = SalesmanListEntry{100001, "100001      FAR EAST"};
        filters.company = SalesmanListEntry{25000, "25000      GSK"};
        filters.groups = SalesmanFilters::Letters{"A", "D"};
        const ReportDescription report = SalesmanReport::description(filters);
        const ReportResult read = report.read(ws.db(), report.defaults);
        const ReportDocument document = report.document(ws.db(), report.defaults, read, ws.clock());

        // The document's name is the layout it is printed with.
        QCOMPARE(document.name, QString("rptSaleMan"));
        QCOMPARE(document.text("LbTitle"), QString("SALESMAN SALE REPORT"));
        QCOMPARE(document.text("LbComp"), QString("CITY PHARMACY"));
        QCOMPARE(document.text("LbAdd"), QString("12 MALL ROAD"));
        QCOMPARE(document.text("LbTel"), QString("042-111"));
        QCOMPARE(document.text("Label2"), QString("Saleman: 1  ASLAM"));
        QCOMPARE(document.text("Label3"), QString("From :01-May-2024  To : 25-May-2024"));
        QCOMPARE(document.text("Label4"), QString("From Inv No :1    To Inv No : 204"));
        QCOMPARE(document.text("Label5"), QString("Area Name : 100001      FAR EAST"));
        QCOMPARE(document.text("Label6"), QString("Company Name : 25000      GSK"));
        QCOMPARE(document.text("Label7"), QString("From Group :A   To Group : D"));
        QStringList headings;
        // The column headings are the labels Head1 to Head5.
        for (int column = 1; column <= 5; ++column)
            headings << document.text(QString("Head%1").arg(column));
        QCOMPARE(headings, QStringList({"Code", "Item Name", "Qty", "Total", "Net"}));
        QCOMPARE(document.row(0).join('|'), QString("P1|PANADOL|5|5|50.00"));
        QCOMPARE(document.text("LbTotal"), QString("Total"));
        QCOMPARE(document.text("Label14"), QString("50.00"));
        // The grid's total is the printout's.
        QCOMPARE(read.totalText(4), QString("50.00"));
    }

    // Unticked filters leave their lines empty.
    void aReportWithoutFiltersNamesTheSalesmanOnly() {
        TestWorkstation ws;
        openShop(ws);
        const ReportDescription report = SalesmanReport::description(salesmanOne());
        const ReportDocument document = report.document(
            ws.db(), report.defaults, report.read(ws.db(), report.defaults), ws.clock());
        QCOMPARE(document.text("Label2"), QString("Saleman: 1  ASLAM"));
        // An unticked filter gives an empty text, not its heading with blank values.
        for (const char* label : {"Label3", "Label4", "Label5", "Label6", "Label7"})
            QCOMPARE(document.text(label), QString());
    }

    // Two counters reading at once each get their own salesman's rows, and nothing is written
    // for a report: no work table is shared between them.
    void twoCountersReadTheirOwnRows() {
        // The second workstation, named COUNTER-2, works on the first one's shop, so both reads
        // run against one shop's data.
        TestWorkstation first;
        openShop(first);
        TestWorkstation second("COUNTER-2");
        second.joinShopOf(first);
        SalesmanFilters two;
        two.salesman = 2;
        const ReportDescription firstReport = SalesmanReport::description(salesmanOne());
        const ReportDescription secondReport = SalesmanReport::description(two);
        // A row placed in PrintInv3 beforehand: if a read emptied or filled that table the final
        // check would see it changed, and if a read took its rows from there, OLD would show in a
        // grid.
        first.db().run("insert into PrintInv3 (itemcode, itemname, stock, bonus, net) "
                       "values ('OLD', 'OLD ROW', 1, 1, '1.00')");
        const ReportResult firstRead = firstReport.read(first.db(), firstReport.defaults);
        const ReportResult secondRead = secondReport.read(second.db(), secondReport.defaults);
        QCOMPARE(shownRows(firstRead, "|"), QStringList({B2All, P1All, X9All}));
        // Salesman 2's only item, read on the second counter while the first read salesman 1.
        QCOMPARE(shownRows(secondRead, "|"), QStringList{"P1|PANADOL|100|100|1000.00"});
        QCOMPARE(rowsOf(first, "select itemcode from PrintInv3"), QStringList{"OLD"});
    }

    void opensWithThisMonthTheLastInvoiceAndTheLists() {
        TestWorkstation ws;
        openShop(ws);
        SalesmanSaleRecord record(ws.session());
        // The dates run from the first of the clock's month to its day, and the invoice range from
        // 1 to the highest invoice number in the shop, 205.
        const SalesmanSaleRecord::Opening opening = record.opening();
        QCOMPARE(opening.dateFrom, QDate(2024, 5, 1));
        QCOMPARE(opening.dateTo, QDate(2024, 5, 25));
        QCOMPARE(opening.invoiceFrom, QString("1"));
        QCOMPARE(opening.invoiceTo, QString("205"));
        const QList<SalesmanListEntry> areas = record.areas();
        QCOMPARE(areas.size(), 2);
        // The areas and companies come in ascending code order, 25000 before 250000, each text in
        // the code-and-name form.
        QCOMPARE(areas[1].code, 100001LL);
        QCOMPARE(areas[1].text, QString("100001      FAR EAST"));
        const QList<SalesmanListEntry> companies = record.companies();
        QCOMPARE(companies.size(), 2);
        QCOMPARE(companies[0].code, 25000LL);
        QCOMPARE(companies[1].code, 250000LL);
        QCOMPARE(companies[1].text, QString("250000      ABBOTT"));
        // The group list is the 26 letters A to Z.
        QCOMPARE(SalesmanSaleRecord::groups().size(), 26);
        QCOMPARE(SalesmanSaleRecord::groups().first(), QString("A"));
        QCOMPARE(SalesmanSaleRecord::groups().last(), QString("Z"));
        QCOMPARE(ws.prompter().count(), 0);
    }

    void anEmptyFileOpensWithNoInvoiceAndEmptyLists() {
        TestWorkstation ws;
        // createShop without a fill gives a shop with no invoices, areas or companies.
        ws.createShop();
        SalesmanSaleRecord record(ws.session());
        // With no invoice the last number shows as "0" rather than empty, and opening raises no
        // prompt.
        QCOMPARE(record.opening().invoiceTo, QString("0"));
        QVERIFY(record.areas().isEmpty());
        QVERIFY(record.companies().isEmpty());
        QCOMPARE(ws.prompter().count(), 0);
    }

    void showReportRefusesABoxWithoutANumber_data() {
        QTest::addColumn<SalesmanSaleTyped>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<SalesmanSaleRecord::Field>("focus");
        using Field = SalesmanSaleRecord::Field;
        // The salesman box must hold a whole number: empty, "1.5" and a point alone are all
        // refused with this one message.
        const QString noSalesman = "SID Not valid. Can not show the report";
        QTest::newRow("no salesman") << typedFor("") << noSalesman << Field::Salesman;
        QTest::newRow("a salesman with a point")
            << typedFor("1.5") << noSalesman << Field::Salesman;
        QTest::newRow("a point alone") << typedFor(".") << noSalesman << Field::Salesman;
        SalesmanSaleTyped invoices = typedFor("1");
        invoices.byInvoice = true;
        invoices.invoiceFrom = "20.1";
        invoices.invoiceTo = "30";
        QTest::newRow("invoice from")
            << invoices << "The invoice number is not valid" << Field::InvoiceFrom;
        // From is repaired here so that only the empty To box is wrong; a bad From is reported
        // first, as the row before shows.
        invoices.invoiceFrom = "20";
        invoices.invoiceTo = "";
        QTest::newRow("invoice to")
            << invoices << "The invoice number is not valid" << Field::InvoiceTo;
        SalesmanSaleTyped area = typedFor("1");
        area.byArea = true;
        // With Area ticked but no entry chosen, the refusal names the list and puts the cursor
        // there.
        QTest::newRow("an empty area list") << area << "No area is chosen" << Field::Area;
        SalesmanSaleTyped company = typedFor("1");
        company.byCompany = true;
        QTest::newRow("an empty company list")
            << company << "No company is chosen" << Field::Company;
    }
    void showReportRefusesABoxWithoutANumber() {
        QFETCH(SalesmanSaleTyped, typed);
        QFETCH(QString, message);
        QFETCH(SalesmanSaleRecord::Field, focus);
        TestWorkstation ws;
        openShop(ws);
        // A refused frame gives no filters, only the field to focus, and exactly one prompt.
        const SalesmanSaleRecord::Shown shown = SalesmanSaleRecord(ws.session()).show(typed);
        QVERIFY(!shown.filters);
        QCOMPARE(shown.focus, std::optional(focus));
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, message);
    }

    // Only the ticked filters count, whatever the other boxes hold; the name is the stored one.
    void showReportTakesTheTickedFilters() {
        TestWorkstation ws;
        openShop(ws);
        // Spaces around the number are trimmed; the name BILAL is read from the Salesman table,
        // since nothing typed gives it.
        SalesmanSaleTyped typed = typedFor(" 2 ");
        typed.dateFrom = {2024, 5, 1};
        typed.dateTo = {2024, 5, 31};
        // An invoice box holding "x" and a group range C to A raise nothing while their ticks are
        // off.
        typed.invoiceFrom = "x";
        typed.byArea = true;
        typed.area = SalesmanListEntry{100001, "100001      FAR EAST"};
        typed.groupFrom = "C";
        typed.groupTo = "A";
        const SalesmanSaleRecord::Shown shown = SalesmanSaleRecord(ws.session()).show(typed);
        QVERIFY(shown.filters);
        QCOMPARE(ws.prompter().count(), 0);
        const SalesmanFilters& filters = *shown.filters;
        QCOMPARE(filters.salesman, 2LL);
        QCOMPARE(filters.salesmanName, QString("BILAL"));
        QVERIFY(!filters.dates && !filters.invoices && !filters.company && !filters.groups);
        QCOMPARE(filters.area->code, 100001LL);

        typed.byDate = true;
        typed.byGroup = true;
        // The same typed frame with Date and Group ticked now takes both; the reversed group range
        // is kept as typed, C first, and then selects nothing in the report.
        const SalesmanFilters ticked = *SalesmanSaleRecord(ws.session()).show(typed).filters;
        QCOMPARE(ticked.dates->from, QDate(2024, 5, 1));
        QCOMPARE(ticked.dates->to, QDate(2024, 5, 31));
        QCOMPARE(ticked.groups->from, QString("C"));
    }

    void savesANewSalesmanAndChangesAnExistingOne() {
        TestWorkstation ws;
        openShop(ws);
        Salesmen salesmen(ws.session());
        // The next number is one past the highest SID, 2.
        QCOMPARE(salesmen.nextNumber(), std::optional(3LL));
        // Name and address are trimmed and upper-cased before they are stored, "  tariq mehmood "
        // becoming "TARIQ MEHMOOD".
        QCOMPARE(salesmen.save("3", "  tariq mehmood ", " SHADMAN "), Salesmen::Saved::Saved);
        QCOMPARE(ws.prompter().last().text, QString("Record Saved"));
        QCOMPARE(ws.prompter().last().title, QString("Save"));
        // Saving an existing number changes that row instead of adding one, so three rows remain.
        QCOMPARE(salesmen.save("1", "aslam khan", "JOHAR TOWN"), Salesmen::Saved::Saved);
        QCOMPARE(rowsOf(ws, "select SID, Name, Address from Salesman order by SID"),
                 QStringList(
                     {"1|ASLAM KHAN|JOHAR TOWN", "2|BILAL|MODEL TOWN", "3|TARIQ MEHMOOD|SHADMAN"}));
        QCOMPARE(salesmen.nextNumber(), std::optional(4LL));
        const std::optional<GridContent> list = salesmen.list();
        QVERIFY(list);
        QCOMPARE(list->headings, QStringList({"S.NO", "SID", "Name", "Address"}));
        // The list puts a serial number before SID; for the third row both are 3.
        QCOMPARE(list->rows.last(), QStringList({"3", "3", "TARIQ MEHMOOD", "SHADMAN"}));
        // find trims the typed number as save does.
        const std::optional<SalesmanRecord> found = salesmen.find(" 3");
        QVERIFY(found);
        QCOMPARE(found->name, QString("TARIQ MEHMOOD"));
        QCOMPARE(found->address, QString("SHADMAN"));
    }

    void saveRefusesOrIgnoresWhatCanNotBeSaved_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<Salesmen::Saved>("saved");
        QTest::addColumn<QString>("message");
        using Saved = Salesmen::Saved;
        // An empty number, name or address, spaces alone counting as empty, is ignored silently:
        // Nothing, and no prompt.
        QTest::newRow("empty address") << "3"
                                       << "TARIQ"
                                       << "  " << Saved::Nothing << "";
        QTest::newRow("empty name") << "3"
                                    << " "
                                    << "SHADMAN" << Saved::Nothing << "";
        QTest::newRow("empty number") << ""
                                      << "TARIQ"
                                      << "SHADMAN" << Saved::Nothing << "";
        // A fraction or a point alone is refused with a prompt, so Saved::BadNumber differs from
        // Nothing by the message.
        QTest::newRow("a fraction")
            << "3.5"
            << "TARIQ"
            << "SHADMAN" << Saved::BadNumber << "SID Not valid. Can not save";
        QTest::newRow("a point") << "."
                                 << "TARIQ"
                                 << "SHADMAN" << Saved::BadNumber << "SID Not valid. Can not save";
    }
    void saveRefusesOrIgnoresWhatCanNotBeSaved() {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(Salesmen::Saved, saved);
        QFETCH(QString, message);
        TestWorkstation ws;
        openShop(ws);
        QCOMPARE(Salesmen(ws.session()).save(number, name, address), saved);
        QCOMPARE(ws.prompter().count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(ws.prompter().last().text, message);
        // Every row leaves the table at its two salesmen.
        QCOMPARE(rowsOf(ws, "select count(*) from Salesman"), QStringList{"2"});
    }

    void aFailedSaveSaysSoAndKeepsTheList() {
        TestWorkstation ws;
        openShop(ws);
        // Updates of Salesman now fail with "disk full"; saving SID 1, which exists, needs an
        // update, so the save fails.
        refuseWrites(ws.db(), "salesman_full", "update", "Salesman", "disk full");
        QCOMPARE(Salesmen(ws.session()).save("1", "NEW NAME", "NEW ADDRESS"),
                 Salesmen::Saved::Failed);
        QCOMPARE(ws.prompter().count(), 1);
        // The message opens with its own words and carries the database's error text, under a
        // critical icon.
        QVERIFY(ws.prompter().last().text.startsWith("The salesman was not saved: "));
        QVERIFY(ws.prompter().last().text.contains("disk full"));
        QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rowsOf(ws, "select Name from Salesman where SID=1"), QStringList{"ASLAM"});
    }

    void deleteRefusesASalesmanWithInvoicesOrNone_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<Salesmen::Deleted>("deleted");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("left");
        using Deleted = Salesmen::Deleted;
        const QString notValid = "SID Not valid. Can not delete";
        // Salesman 2 has invoices, so he is kept: Referenced, titled "Deletion" with a critical
        // icon.
        QTest::newRow("his invoices keep him")
            << "2" << Deleted::Referenced
            << "The Salesman has records associated with him. It can not be deleted"
            << "Deletion" << QStringList{"1", "2", "3"};
        // Salesman 3, added by this test, has no invoices and is removed under the title "Delete".
        QTest::newRow("no invoices") << "3" << Deleted::Deleted << "Record Deleted"
                                     << "Delete" << QStringList{"1", "2"};
        // Empty, "3.0" (a fraction even though whole) and an unknown number 9 all give BadNumber
        // with no title.
        QTest::newRow("empty") << " " << Deleted::BadNumber << notValid << ""
                               << QStringList{"1", "2", "3"};
        QTest::newRow("a fraction")
            << "3.0" << Deleted::BadNumber << notValid << "" << QStringList{"1", "2", "3"};
        QTest::newRow("no such salesman")
            << "9" << Deleted::BadNumber << notValid << "" << QStringList{"1", "2", "3"};
    }
    void deleteRefusesASalesmanWithInvoicesOrNone() {
        QFETCH(QString, number);
        QFETCH(Salesmen::Deleted, deleted);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QStringList, left);
        TestWorkstation ws;
        openShop(ws);
        // Salesman 3 is added here so that a salesman without invoices exists to be deleted.
        ws.db().run("insert into Salesman (SID, Name, Address) values (3, 'NEW', 'X')");
        QCOMPARE(Salesmen(ws.session()).remove(number), deleted);
        QCOMPARE(ws.prompter().count(), 1);
        QCOMPARE(ws.prompter().last().text, message);
        QCOMPARE(ws.prompter().last().title, title);
        if (deleted == Salesmen::Deleted::Referenced)
            QCOMPARE(ws.prompter().last().icon, Prompter::Icon::Critical);
        QCOMPARE(rowsOf(ws, "select SID from Salesman order by SID"), left);
    }

    // The list tolerates two rows of one number; finding it shows neither.
    void findShowsOnlyASingleRow() {
        TestWorkstation ws;
        openShop(ws);
        // A second row with SID 2 makes that number ambiguous.
        ws.db().run("insert into Salesman (SID, Name, Address) values (2, 'TWIN', 'X')");
        Salesmen salesmen(ws.session());
        // find gives nothing for the doubled number, for an unknown one and for "1.0", and prompts
        // for none of them.
        QVERIFY(!salesmen.find("2"));
        QVERIFY(!salesmen.find("9"));
        QVERIFY(!salesmen.find("1.0"));
        QCOMPARE(salesmen.find("1")->name, QString("ASLAM"));
        QCOMPARE(ws.prompter().count(), 0);
    }
};

// No widget is built here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(SalesmanReportTest)
#include "tst_salesmanreport.moc"
