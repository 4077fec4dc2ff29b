// A save whose commit reached the server but whose answer was lost, in the windows a shop keeper
// saves again when a save fails: the invoice sheet, the stock card, a bill payment, a
// customer's receipt and loan and a party's payment. The server stops after the commit's answer
// (the commit took) or before the commit is sent (it did not), and is back at once or stays away
// for a while. Saved again as the messages invite, every window leaves the shop exactly as one
// plain save of the same does, and the books agree.
#include "BooksFindings.h"
#include "CardTyping.h"
#include "CommitCut.h"
#include "SheetTyping.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "accounts/BillPayment.h"
#include "accounts/CustomerAccounts.h"
#include "accounts/PartyAccounts.h"
#include "base/Clock.h"
#include "data/DataFileTables.h"
#include "data/WriteTransaction.h"
#include "invoicing/DataCheck.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterPort.h"
#include "sample/SampleShop.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"

#include <QTest>

namespace {

constexpr auto Unknown = "may or may not have been saved";

// A small sample shop, made by the program's own postings once per engine and copied, as the
// null repair that follows a failed save leaves it.
void sampleShop(TestWorkstation& ws) {
    ws.createShop("unanswered", [](TestWorkstation& filling) {
        SampleShop(filling.session(), smallSampleShop()).generate();
        WriteTransaction transaction(filling.db());
        DataCheck(filling.session()).nullRepair();
        transaction.commit();
    });
}

// Every row of every table, as the shop holds it.
QStringList everything(const Database& db) {
    QStringList rows;
    for (const DataFileTables::Table& table : DataFileTables::tables()) {
        const QString name = QString::fromLatin1(table.name);
        for (const QVariantList& row : db.rows("select * from " + name + " order by rowid")) {
            QStringList values;
            for (const QVariant& value : row)
                values << value.toString();
            rows << name + ": " + values.join('|');
        }
    }
    return rows;
}

bool said(TestWorkstation& ws, const QString& text) {
    for (const ScriptedPrompter::Call& call : ws.prompter().calls())
        if (call.text.contains(text))
            return true;
    return false;
}

QString saidText(TestWorkstation& ws) {
    QStringList texts;
    for (const ScriptedPrompter::Call& call : ws.prompter().calls())
        texts << call.text;
    return texts.join(" / ");
}

// A counter sale of two items in stock, typed on the sheet.
struct SheetSale {
    static constexpr auto Name = "the invoice sheet";
    InvoiceSaveFlow saving;
    InvoiceSheet sheet;
    explicit SheetSale(TestWorkstation& ws) : saving(ws.session()), sheet(ws.session()) {
        sheet.setSaving(&saving);
        chooseCounterSale(sheet);
        for (const QVariantList& row :
             ws.db().rows("select Itemcode from stock where Stock > 1 order by Itemcode limit 2"))
            typeLine(sheet, row.at(0).toString(), 2);
    }
    bool typed() const { return sheet.lineCount() == 2; }
    bool save() { return saving.save(sheet, false) && sheet.saved(); }
};

// A card of three packs of an item bought from the first party, answering Yes throughout.
struct PartyCard {
    static constexpr auto Name = "the stock card";
    StockCardPosting posting;
    StockCard card;
    explicit PartyCard(TestWorkstation& ws)
        : posting(ws.session(), [] { return std::unique_ptr<PrinterPort>(); }), card(ws.session()) {
        const Database db = ws.db();
        card.setPosting(&posting);
        card.open();
        card.setPartyCodeText(db.value("select min(accno) from topay").toString());
        card.enter();
        card.focusOn(CardBox::Cell);
        const QDate today = ws.clock().today();
        // At the item's own trade price and pack, as the card reads them.
        const auto item = db.firstRow("select Itemcode, TradePrice, UNT from stock where "
                                      "TradePrice > 0 and UNT > 0 order by Itemcode limit 1");
        if (item)
            typeLine(card,
                     knownLine(item->at(0).toString(), "LOST1", item->at(1).toString(), "3", "0",
                               "0", item->at(2).toString()),
                     QDate(today.year(), today.month(), 1).addMonths(18));
    }
    bool typed() const { return card.lineCount() == 1; }
    bool save() {
        card.requestSave(false);
        return card.saved();
    }
};

// 50 received on a bill left open: an account sale of the first customer with an account, saved
// on the sheet in credit and "Save This" with nothing received.
struct BillPaid {
    static constexpr auto Name = "the bill payment";
    std::optional<BillPayment> payment;
    static std::optional<PendingBill> billOnCredit(TestWorkstation& ws) {
        const Database db = ws.db();
        const long long accno =
            db.value("select min(accno) from customer where accno > 3").toLongLong();
        InvoiceSaveFlow saving(ws.session());
        InvoiceSheet sheet(ws.session());
        sheet.setSaving(&saving);
        chooseAccount(sheet, accno);
        typeLine(sheet,
                 db.value("select Itemcode from stock where Stock > 1 order by "
                          "Retail desc, Itemcode limit 1")
                     .toString(),
                 2);
        ws.prompter().queueAnswer(Prompter::Answer::Yes); // "Is the bill in Credit?"
        if (!saving.save(sheet, false))
            return std::nullopt;
        // "Save This" with nothing received leaves the whole bill open.
        type(sheet, SheetBox::Recovery, "0");
        sheet.enterRecovery();
        sheet.saveThis();
        const auto row =
            db.firstRow("select Accno, Name, invno, BillTot, Rec from invpar where invno=?",
                        {sheet.invoiceNumber()});
        if (!row || row->at(3).toDouble() - row->at(4).toDouble() < 50)
            return std::nullopt;
        return PendingBill{row->at(0).toLongLong(), row->at(1).toString(), row->at(2).toLongLong(),
                           row->at(3).toDouble(), row->at(4).toDouble()};
    }
    explicit BillPaid(TestWorkstation& ws) {
        if (const std::optional<PendingBill> bill = billOnCredit(ws)) {
            payment.emplace(ws.session(), *bill);
            if (!payment->checkPassword(QString()))
                payment.reset();
        }
    }
    bool typed() const { return payment.has_value(); }
    bool save() { return payment->submit("50") == BillPayment::Outcome::Posted; }
};

// "&Save Changes" on the credit and debt panel: cash received from the first customer with an
// account, or lent to one.
template <bool Lent> struct CustomerMoney {
    static constexpr auto Name = Lent ? "a customer's loan" : "a customer's receipt";
    CustomerAccounts accounts;
    CustomerAccounts::Entry entry;
    explicit CustomerMoney(TestWorkstation& ws) : accounts(ws.session()) {
        const auto row =
            ws.db().firstRow("select accno, Name, Balance from customer where accno > 3 "
                             "order by accno limit 1");
        if (row)
            entry = {row->at(0).toString(), row->at(1).toString(), "AT THE COUNTER",
                     row->at(2).toString(), Lent ? "" : "150",     Lent ? "80" : ""};
    }
    bool typed() const { return !entry.number.isEmpty(); }
    bool save() { return accounts.save(entry).saved; }
};

// "Sa&ve Changes" on the parties' panel: cash paid to the first party.
struct PartyPaid {
    static constexpr auto Name = "a party's payment";
    PartyAccounts accounts;
    PartyAccounts::Entry entry;
    explicit PartyPaid(TestWorkstation& ws) : accounts(ws.session()) {
        const auto row =
            ws.db().firstRow("select accno, Name, Amt from topay order by accno limit 1");
        if (row)
            entry = {row->at(0).toString(),
                     row->at(1).toString(),
                     "AT THE COUNTER",
                     row->at(2).toString(),
                     "120",
                     ""};
    }
    bool typed() const { return !entry.number.isEmpty(); }
    bool save() { return accounts.save(entry).saved; }
};

} // namespace

class UnansweredSavesTest : public QObject {
    Q_OBJECT

    // Saves `Window` with its commit cut, and again as the shop keeper is told, until it shows
    // saved; then the shop is as one plain save left its twin.
    template <typename Window> void savedOnce(CommitCut cut) {
        TestWorkstation plain;
        sampleShop(plain);
        {
            Window window(plain);
            QVERIFY2(window.typed(), Window::Name);
            QVERIFY2(window.save(), qPrintable(saidText(plain)));
        }
        const QStringList once = everything(plain.db());
        QCOMPARE(booksFindings(plain.db()).join('\n'), QString());

        TestWorkstation ws;
        sampleShop(ws);
        Window window(ws);
        QVERIFY(window.typed());
        const ServerBackAtEnd back;
        cutNextCommit(ws, cut);
        ws.prompter().clear();
        const bool first = window.save();
        QCOMPARE(first, cut == CommitCut::TookServerBack);
        if (cut == CommitCut::NotTakenServerBack)
            QVERIFY2(said(ws, "was not saved: the server can not be reached"),
                     qPrintable(saidText(ws)));
        if (!serverBackAtOnce(cut)) {
            QVERIFY2(said(ws, Unknown), qPrintable(saidText(ws)));
            // Saved again while the server is still away: the same is said, nothing is written.
            ws.prompter().clear();
            QVERIFY(!window.save());
            QVERIFY2(said(ws, Unknown), qPrintable(saidText(ws)));
            startServerAgain();
        }
        if (!first) {
            ws.prompter().clear();
            QVERIFY2(window.save(), qPrintable(saidText(ws)));
            QCOMPARE(said(ws, "it is not saved again"), cut == CommitCut::TookServerDown);
        }
        QCOMPARE(everything(ws.db()), once);
        QCOMPARE(booksFindings(ws.db()).join('\n'), QString());
    }

private Q_SLOTS:
    void initTestCase() {
        if (!TestWorkstation::onServer())
            QSKIP("a data file always knows how its commit ended");
    }

    void theInvoiceSheet_data() { addCommitCutRows(); }
    void theInvoiceSheet() {
        QFETCH(CommitCut, cut);
        savedOnce<SheetSale>(cut);
    }

    void theStockCard_data() { addCommitCutRows(); }
    void theStockCard() {
        QFETCH(CommitCut, cut);
        savedOnce<PartyCard>(cut);
    }

    void aBillPayment_data() { addCommitCutRows(); }
    void aBillPayment() {
        QFETCH(CommitCut, cut);
        savedOnce<BillPaid>(cut);
    }

    void aCustomerReceipt_data() { addCommitCutRows(); }
    void aCustomerReceipt() {
        QFETCH(CommitCut, cut);
        savedOnce<CustomerMoney<false>>(cut);
    }

    void aCustomerLoan_data() { addCommitCutRows(); }
    void aCustomerLoan() {
        QFETCH(CommitCut, cut);
        savedOnce<CustomerMoney<true>>(cut);
    }

    void aPartyPayment_data() { addCommitCutRows(); }
    void aPartyPayment() {
        QFETCH(CommitCut, cut);
        savedOnce<PartyPaid>(cut);
    }

    // The sheet changed while the server was away is another invoice: the one that took is
    // said and kept, and the changed one is saved after it.
    void aChangedSheetIsSavedAfterTheOneThatTook() {
        TestWorkstation ws;
        sampleShop(ws);
        const Database db = ws.db();
        const long long invoices = db.value("select count(*) from invpar").toLongLong();
        SheetSale sale(ws);
        QVERIFY(sale.typed());
        const ServerBackAtEnd back;
        cutNextCommit(ws, CommitCut::TookServerDown);
        QVERIFY(!sale.save());
        startServerAgain();
        typeLine(sale.sheet, db.value("select max(Itemcode) from stock where Stock > 1").toString(),
                 1);
        ws.prompter().clear();
        QVERIFY2(sale.save(), qPrintable(saidText(ws)));
        QVERIFY(said(ws, "was saved before the server stopped answering."));
        QVERIFY(!said(ws, "not saved again"));
        QCOMPARE(db.value("select count(*) from invpar").toLongLong(), invoices + 2);
        QCOMPARE(
            db.value("select count(*) from invoice where invno=?", {sale.sheet.invoiceNumber()})
                .toLongLong(),
            3LL);
        QCOMPARE(booksFindings(db).join('\n'), QString());
    }
};

QTEST_MAIN(UnansweredSavesTest)
#include "tst_unansweredsaves.moc"
