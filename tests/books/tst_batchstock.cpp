// Stock held batch by batch: cards bring batches in, sales take the earliest expiry first and
// remember what each line took, returns and amendments put units back where they came from,
// a retyped stock moves the batches with it, and the batches always add up to the item.
#include "BooksFindings.h"
#include "CardTyping.h"
#include "SheetTyping.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/Prompter.h"
#include "books/BatchStock.h"
#include "data/BatchOptions.h"
#include "data/DataFormat.h"
#include "invoicing/InvoicePrintData.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/InvoiceView.h"
#include "invoicing/StoredInvoice.h"
#include "printing/PrinterPort.h"
#include "sample/SampleShop.h"
#include "stock/ExpiryReport.h"
#include "stock/NearExpiryReport.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"
#include "stock/StockChange.h"

#include <QTest>
#include <cmath>

namespace {

using Answer = Prompter::Answer;
using Batch = BatchStock::Batch;
using Batches = QList<Batch>;

void sampleShop(TestWorkstation& ws) {
    ws.createShop("batches", [](TestWorkstation& filling) {
        SampleShop(filling.session(), smallSampleShop()).generate();
    });
}

// The item the cases work on: priced, packs of ten, some stock in the sample's one batch.
QString anItem(TestWorkstation& ws) {
    return ws.db()
        .value("select min(Itemcode) from stock where TradePrice > 0 and UNT = 10 and Stock > 0")
        .toString();
}

QDate monthsAhead(TestWorkstation& ws, int months) {
    const QDate today = ws.clock().today();
    return QDate(today.year(), today.month(), 1).addMonths(months);
}

// A card from the first party: `packs` packs of ten of `code` in `batch`, expiring `month`.
void bringIn(TestWorkstation& ws, const QString& code, const QString& batch, int packs,
             const QDate& month) {
    StockCardPosting posting(ws.session(), [] { return std::unique_ptr<PrinterPort>(); });
    StockCard card(ws.session());
    card.setPosting(&posting);
    card.open();
    card.setPartyCodeText(ws.db().value("select min(accno) from topay").toString());
    card.enter();
    card.focusOn(CardBox::Cell);
    const QString trade =
        ws.db().value("select TradePrice from stock where Itemcode=?", {code}).toString();
    QVERIFY(typeLine(card, knownLine(code, batch, trade, QString::number(packs)), month));
    card.requestSave(false);
    QVERIFY(card.saved());
}

// A counter sale of `units` of `code`, saved; its number.
long long sell(TestWorkstation& ws, const QString& code, int units) {
    InvoiceSaveFlow saving(ws.session());
    InvoiceSheet sheet(ws.session());
    sheet.setSaving(&saving);
    chooseCounterSale(sheet);
    typeLine(sheet, code, units);
    if (sheet.lineCount() != 1 || !saving.save(sheet, false) || !sheet.saved())
        return 0;
    return ws.db().value("select max(invno) from invpar").toLongLong();
}

Batches batchesOf(TestWorkstation& ws, const QString& code) {
    return BatchStock(ws.db()).batchesOf(code);
}

// The units of each batch by name, for comparing what moved.
QMap<QString, long long> unitsByBatch(const Batches& batches) {
    QMap<QString, long long> units;
    for (const Batch& batch : batches)
        units[batch.name] += batch.units;
    return units;
}

QMap<QString, long long> takenBy(TestWorkstation& ws, long long invno) {
    QMap<QString, long long> taken;
    for (const QVariantList& row :
         ws.db().rows("select Batch, Units from BatchTake where invno=?", {invno}))
        taken[row.at(0).toString()] += row.at(1).toLongLong();
    return taken;
}

// Three batches of the item: one expiring in two months, the sample's own (six months or
// later), and one in four years.
struct ThreeBatches {
    QString code;
    QString sample;
    QString early = "EARLY1";
    QString late = "LATE1";
    long long sampleUnits = 0;
};

ThreeBatches threeBatches(TestWorkstation& ws) {
    ThreeBatches made;
    made.code = anItem(ws);
    const Batches start = batchesOf(ws, made.code);
    if (start.size() != 1)
        return made;
    made.sample = start.first().name;
    made.sampleUnits = start.first().units;
    bringIn(ws, made.code, made.late, 3, monthsAhead(ws, 48));
    bringIn(ws, made.code, made.early, 2, monthsAhead(ws, 2));
    return made;
}

} // namespace

class BatchStockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A sale takes the batch that expires first, then the next; what no batch holds comes off
    // the one that expires last.
    void saleTakesFirstExpiryFirst_data() {
        QTest::addColumn<int>("beyondEarly"); // units past the early batch's 20
        QTest::addColumn<int>("fromLate");    // units past the sample's batch too
        QTest::newRow("within the early batch") << -5 << 0;
        QTest::newRow("the early batch exactly") << 0 << 0;
        QTest::newRow("into the sample's batch") << 7 << 0;
        QTest::newRow("across all three") << -1 << 4;
        QTest::newRow("more than the item holds") << -1 << 45;
    }
    void saleTakesFirstExpiryFirst() {
        QFETCH(int, beyondEarly);
        QFETCH(int, fromLate);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(!made.sample.isEmpty());
        QVERIFY(made.sampleUnits > 0);
        const Batches before = batchesOf(ws, made.code);
        QCOMPARE(before.first().name, made.early);
        QCOMPARE(before.last().name, made.late);
        // -1: the whole of the sample's batch.
        const long long fromSample = beyondEarly < 0 && fromLate > 0 ? made.sampleUnits
                                     : beyondEarly > 0               ? beyondEarly
                                                                     : 0;
        const long long fromEarly = beyondEarly < 0 && fromLate == 0 ? 20 + beyondEarly : 20;
        const long long units = fromEarly + fromSample + fromLate;

        const long long invno = sell(ws, made.code, int(units));
        QVERIFY(invno > 0);

        QMap<QString, long long> expected = unitsByBatch(before);
        QMap<QString, long long> taken;
        taken[made.early] = fromEarly;
        if (fromSample > 0)
            taken[made.sample] = fromSample;
        if (fromLate > 0)
            taken[made.late] = fromLate;
        for (auto it = taken.cbegin(); it != taken.cend(); ++it)
            expected[it.key()] -= it.value();
        expected.removeIf([](const auto& entry) { return entry.value() == 0; });
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(takenBy(ws, invno), taken);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // A return from the invoice view puts the units back into the batches the line took them
    // from, the last taken first; the line's take shrinks by as much.
    void returnGoesBackToItsBatches() {
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 5);
        const QMap<QString, long long> before = unitsByBatch(batchesOf(ws, made.code));
        const long long invno = sell(ws, made.code, 25); // 20 early, 5 of the sample's
        QVERIFY(invno > 0);

        InvoiceView view(ws.session());
        view.show(invno);
        QCOMPARE(view.lines().size(), 1);
        ws.prompter().queueAnswer(Answer::Yes); // return the item?
        ws.prompter().queueInput("8");
        ws.prompter().queueAnswer(Answer::Yes); // paid out
        view.returnItem();

        QMap<QString, long long> expected = before;
        expected[made.early] -= 17; // 5 of the sample's came back, then 3 of the early batch
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(takenBy(ws, invno), (QMap<QString, long long>{{made.early, 17}}));
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // An amendment gives back every unit the saved lines took, to the batch each came from,
    // then takes the amended lines afresh: as if only the amended invoice had been saved.
    void amendmentIsTheExactInverse_data() {
        QTest::addColumn<int>("amended");
        QTest::newRow("fewer units") << 12;
        QTest::newRow("the same") << 25;
        QTest::newRow("more units") << 31;
    }
    void amendmentIsTheExactInverse() {
        QFETCH(int, amended);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 11);
        const QMap<QString, long long> before = unitsByBatch(batchesOf(ws, made.code));
        const QList<Batch> wouldTake = BatchStock(ws.db()).plan(made.code, amended);
        const long long invno = sell(ws, made.code, 25);
        QVERIFY(invno > 0);

        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        loadInvoice(ws, sheet, invno);
        QVERIFY(sheet.loadedInvoice().active);
        sheet.moveToFirstLine();
        type(sheet, SheetBox::Quantity, QString::number(amended));
        sheet.enterQuantity();
        sheet.enterDiscount();
        QVERIFY(saving.save(sheet, false));

        QMap<QString, long long> expected = before;
        QMap<QString, long long> taken;
        for (const Batch& part : wouldTake) {
            expected[part.name] -= part.units;
            taken[part.name] += part.units;
        }
        expected.removeIf([](const auto& entry) { return entry.value() == 0; });
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(takenBy(ws, invno), taken);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // A card amended is first taken out, its units leaving the batch they came into, then
    // saved as typed: a line typed over moves its units from the old batch to the new.
    void cardAmendmentMovesItsBatch() {
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 5);
        QVERIFY(sell(ws, made.code, 25) > 0);
        QMap<QString, long long> expected = unitsByBatch(batchesOf(ws, made.code));
        const QString number =
            ws.db().value("select max(Nbr) from StCard where Batch=?", {made.late}).toString();

        StockCardPosting posting(ws.session(), [] { return std::unique_ptr<PrinterPort>(); });
        StockCard card(ws.session());
        card.setPosting(&posting);
        card.open();
        card.setFocus(CardBox::LoadCard);
        card.setLoadCardText(number);
        card.enter();
        QVERIFY(card.amending());
        card.moveUp();
        const QString trade =
            ws.db().value("select TradePrice from stock where Itemcode=?", {made.code}).toString();
        QVERIFY(typeLine(card, knownLine(made.code, "LATE2", trade, "4"), monthsAhead(ws, 50)));
        ws.prompter().queueAnswer(Answer::Yes); // save
        ws.prompter().queueAnswer(Answer::No);  // not on credit
        card.requestSave(false);
        QVERIFY(card.saved());

        expected.remove(made.late);
        expected["LATE2"] = 40;
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // A stock retyped in the stock change: a gain goes into the batch that expires last, a
    // loss comes off the earliest first.
    void stockChangeReconcilesTheBatches_data() {
        QTest::addColumn<int>("packs");
        QTest::addColumn<QString>("moved"); // batch: units, as they end
        QTest::newRow("a gain of a pack") << 1 << "late: 40";
        QTest::newRow("a loss within the early batch") << -1 << "early: 10";
        QTest::newRow("a loss past the early batch") << -3 << "early: 0";
    }
    void stockChangeReconcilesTheBatches() {
        QFETCH(int, packs);
        QFETCH(QString, moved);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 10);
        const long long heldPacks =
            ws.db().value("select Stock from stock where Itemcode=?", {made.code}).toLongLong();
        QMap<QString, long long> expected = unitsByBatch(batchesOf(ws, made.code));

        StockChange change(ws.session());
        QList<StockChangeItem> found = change.find(made.code);
        QVERIFY(!found.isEmpty());
        StockChangeItem typed = found.first();
        typed.stock = QString::number(heldPacks + packs);
        QVERIFY(change.save(typed).done());

        if (packs > 0) {
            expected[made.late] += 10 * packs;
        } else {
            long long loss = -10 * packs;
            for (const QString& name : {made.early, made.sample}) {
                const long long part = std::min(expected[name], loss);
                expected[name] -= part;
                loss -= part;
            }
        }
        const QString name = moved.section(':', 0, 0) == "late" ? made.late : made.early;
        QCOMPARE(expected.value(name), moved.section(": ", 1).toLongLong());
        expected.removeIf([](const auto& entry) { return entry.value() == 0; });
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // A purchase return takes from the batch its line names, even when another expires first;
    // a batch the item does not hold sends it to the earliest.
    void purchaseReturnTakesItsBatch_data() {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("takenFrom");
        QTest::newRow("a batch held") << "LATE1"
                                      << "LATE1";
        QTest::newRow("a batch not held") << "NOSUCH"
                                          << "EARLY1";
    }
    void purchaseReturnTakesItsBatch() {
        QFETCH(QString, named);
        QFETCH(QString, takenFrom);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QMap<QString, long long> expected = unitsByBatch(batchesOf(ws, made.code));

        StockCardPosting posting(ws.session(), [] { return std::unique_ptr<PrinterPort>(); });
        StockCard card(ws.session());
        card.setPosting(&posting);
        card.open();
        card.setPartyCodeText(ws.db().value("select min(accno) from topay").toString());
        card.enter();
        card.focusOn(CardBox::Cell);
        const QString trade =
            ws.db().value("select TradePrice from stock where Itemcode=?", {made.code}).toString();
        QVERIFY(typeLine(card, knownLine(made.code, named, trade, "1"), monthsAhead(ws, 18)));
        card.tickReturn();
        ws.prompter().queueAnswer(Answer::Yes); // save
        ws.prompter().queueAnswer(Answer::Yes); // return the purchase
        ws.prompter().queueAnswer(Answer::No);  // on credit
        card.requestSave(false);
        QVERIFY(card.saved());

        expected[takenFrom] -= 10;
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // At the counter a line that would take from an expired batch names it on the warning line
    // and asks; a shop that refuses expired batches says so and takes no line. A line taking
    // from several batches names them.
    void expiredBatchAtTheCounter_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("warned and confirmed") << false << true;
        QTest::newRow("warned and declined") << false << false;
        QTest::newRow("refused by the shop's choice") << true << false;
    }
    void expiredBatchAtTheCounter() {
        QFETCH(bool, refused);
        QFETCH(bool, confirmed);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 5);
        if (refused)
            BatchOptions::setRefuseExpired(ws.db(), true);
        // The early batch expires in two months: three months on, it has.
        ws.clock().set(QDateTime(ws.clock().today().addMonths(3), QTime(10, 0)));
        const QMap<QString, long long> before = unitsByBatch(batchesOf(ws, made.code));

        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        if (!refused)
            ws.prompter().queueAnswer(confirmed ? Answer::Yes : Answer::No);
        type(sheet, SheetBox::Code, made.code);
        sheet.enterCode();
        sheet.enterPrice();
        type(sheet, SheetBox::Quantity, "25");
        sheet.enterQuantity();

        QVERIFY2(sheet.information().expiryWarning.contains("Batch : " + made.early),
                 qPrintable(sheet.information().expiryWarning));
        QVERIFY(sheet.information().expiryWarning.contains(
            QString("Batches : %1 20, %2 5").arg(made.early, made.sample)));
        QVERIFY(!ws.prompter().calls().isEmpty());
        QVERIFY(ws.prompter().last().text.contains(made.early + " expired"));
        QCOMPARE(ws.prompter().last().title, QString("Expired Batch"));
        if (!confirmed) {
            QCOMPARE(sheet.focus(), SheetBox::Quantity);
            QCOMPARE(sheet.lineCount(), 0);
            return;
        }
        sheet.enterDiscount();
        QCOMPARE(sheet.lineCount(), 1);
        QVERIFY(saving.save(sheet, false) && sheet.saved());
        const long long invno = ws.db().value("select max(invno) from invpar").toLongLong();
        QCOMPARE(takenBy(ws, invno),
                 (QMap<QString, long long>{{made.early, 20}, {made.sample, 5}}));
        QMap<QString, long long> expected = before;
        expected.remove(made.early);
        expected[made.sample] -= 5;
        expected.removeIf([](const auto& entry) { return entry.value() == 0; });
        QCOMPARE(unitsByBatch(batchesOf(ws, made.code)), expected);
        QCOMPARE(booksFindings(ws.db()), QStringList());
    }

    // The invoice's batch column prints the item's batch, or, when the shop chose it, the
    // batches the line took.
    void printedBatch_data() {
        QTest::addColumn<bool>("soldBatch");
        QTest::newRow("the item's batch, as always") << false;
        QTest::newRow("the batches the line took") << true;
    }
    void printedBatch() {
        QFETCH(bool, soldBatch);
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 5);
        BatchOptions::setPrintSoldBatch(ws.db(), soldBatch);
        const long long invno = sell(ws, made.code, 25);
        const std::optional<StoredInvoice> invoice = StoredInvoice::read(ws.db(), invno);
        QVERIFY(invoice.has_value());
        const InvoicePrintData data = InvoicePrintData::gather(ws.session(), *invoice, 30);
        QCOMPARE(data.rows.size(), 1);
        const QString itemBatch =
            ws.db().value("select Batch from stock where Itemcode=?", {made.code}).toString();
        QCOMPARE(data.rows.first().batch, soldBatch ? made.early + "/" + made.sample : itemBatch);
    }

    // The lists read the batches on hand: the expiry report's "On Hand" and its choice of
    // batches still on hand, and the near-expiry report with each batch's value at cost and
    // the party that sold it.
    void listsShowWhatIsOnHand() {
        TestWorkstation ws;
        sampleShop(ws);
        const ThreeBatches made = threeBatches(ws);
        QVERIFY(made.sampleUnits >= 5);
        const Database db = ws.db();
        QVERIFY(sell(ws, made.code, 5) > 0);
        const auto rowsOf = [&db](const ReportStatement& statement) {
            return db.rows(statement.sql, statement.values);
        };

        const QList<QVariantList> near =
            rowsOf(NearExpiryReport::statement(NearExpiryReport::within(ws.clock().today(), 3)));
        QList<QVariantList> mine;
        for (const QVariantList& row : near)
            if (row.at(0).toString() == made.code)
                mine << row;
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().at(2).toString(), made.early);
        QCOMPARE(mine.first().at(3).toLongLong(), 15);
        const double packCost =
            db.value("select perpr from stock where Itemcode=?", {made.code}).toDouble();
        QCOMPARE(mine.first().at(5).toDouble(), std::round(packCost * 1.5 * 100) / 100);
        QCOMPARE(mine.first().at(6).toString(),
                 db.value("select Name from topay where accno=(select min(accno) from topay)")
                     .toString());

        // The early batch's month, all its batches, then only those on hand once it is sold.
        for (const bool onHandOnly : {false, true}) {
            ReportParameters month = ExpiryReport::monthOf(monthsAhead(ws, 2));
            if (onHandOnly) {
                QVERIFY(sell(ws, made.code, 15) > 0);
                month.choice = ExpiryReport::OnHandOnly;
            }
            QList<QVariantList> early;
            for (const QVariantList& row : rowsOf(ExpiryReport::statement(month)))
                if (row.at(2).toString() == made.early)
                    early << row;
            QCOMPARE(early.size(), onHandOnly ? 0 : 1);
            if (!onHandOnly)
                QCOMPARE(early.first().at(4).toLongLong(), 15);
        }
    }

    // Data of the format before batches: each item with stock starts as one batch, its current
    // batch and expiry, and the books agree.
    void olderDataStartsWithOneBatchAnItem() {
        TestWorkstation ws;
        sampleShop(ws);
        const Database db = ws.db();
        for (const char* table : {"StockBatch", "BatchTake"})
            db.run(QString("drop table %1").arg(table));
        db.run("update dataformat set version=1");
        QVERIFY(DataFormat::bringUpToDate(ws.session()).ok());
        QCOMPARE(DataFormat::stored(db), DataFormat::Current);
        const auto item =
            db.firstRow("select Itemcode, Batch, EXP_Date, Stock * UNT + coalesce(strp, 0) "
                        "from stock where Stock > 0 order by Itemcode limit 1");
        QVERIFY(item.has_value());
        const Batches batches = BatchStock(db).batchesOf(item->at(0).toString());
        QCOMPARE(batches.size(), 1);
        QCOMPARE(batches.first(),
                 (Batch{item->at(1).toString(), item->at(2).toString(), item->at(3).toLongLong()}));
        QCOMPARE(db.value("select count(*) from StockBatch where Units = 0").toLongLong(), 0);
        QCOMPARE(booksFindings(db), QStringList());
    }
};

QTEST_MAIN(BatchStockTest)
#include "tst_batchstock.moc"
