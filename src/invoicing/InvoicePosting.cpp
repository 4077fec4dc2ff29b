// The save of a new invoice and its payment step.
#include "invoicing/InvoicePosting.h"

#include "invoicing/InvoiceNumbers.h"

#include "base/Clock.h"
#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "base/TypedNumber.h"
#include "data/AccountBalances.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/RecordAccess.h"
#include "data/SalesmanTotals.h"
#include "data/SerialNumbers.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceSheet.h"
#include "invoicing/StockValue.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterPorts.h"

InvoicePosting::InvoicePosting(Session& session)
    : InvoicePosting(session, [&session] { return PrinterPorts::forSession(session); }) {}

InvoicePosting::InvoicePosting(Session& session, PortFactory ports)
    : session(session), ports(std::move(ports)) {}

InvoicePosting::AccountsMode InvoicePosting::accountsMode() const {
    // The switch's items in the order of the modes.
    return static_cast<AccountsMode>(
        OptionSwitches(session).checkedItem(OptionSwitches::AccountsInvoiceSale));
}

QDate InvoicePosting::today() const {
    return session.clock().today();
}

QString InvoicePosting::ledgerDetail(long long invno) const {
    return "Invoice No : " + QString::number(invno) + " ( By " + QString::number(salesman) + " : " +
           session.workstationTag() + " )";
}

void InvoicePosting::message(const QString& text, const QString& title) const {
    session.prompter().message(text, title, Prompter::Icon::None, Prompter::Buttons::Ok);
}

void InvoicePosting::reportFailure(const QString& description) const {
    session.prompter().message(description, errorTitle(), Prompter::Icon::Critical,
                               Prompter::Buttons::Ok);
}

bool InvoicePosting::save(InvoiceSheet& sheet, bool print) {
    if (sheet.returnInvoice())
        return saveReturn(sheet);
    const LoadedInvoice& loaded = sheet.loadedInvoice();
    const bool amended = loaded.active;
    // An amended invoice may have been moved to another customer.
    if (amended)
        sheet.adoptTypedAccount();
    if (!sheet.confirmLoss())
        return false;
    if (sheet.lineCount() == 0 || sheet.line(0).isEmpty()) {
        message("NOT Saved", "Failed To Save");
        return false;
    }

    const Database db(session);
    const InvoiceTotals::Figures& figures = sheet.figures();
    const long long reserved = sheet.invoiceNumber();
    long long invno = reserved;
    const bool accountSale = !sheet.counterSale();
    const AccountsMode mode = accountsMode();
    // Every question before the first write, so that no answer leaves half a save.
    bool onCredit = false;
    std::optional<Recovery> recovery;
    if (accountSale) {
        if (mode == AccountsMode::OnPermission)
            onCredit = session.prompter().message("Is the bill in Credit?", "Use RECOVERY SECTION",
                                                  Prompter::Icon::None, Prompter::Buttons::YesNo,
                                                  Prompter::Answer::No) == Prompter::Answer::Yes;
        else
            recovery =
                recoveryOf(sheet, mode == AccountsMode::AlwaysOnCredit ? 0.0 : figures.netAmount);
    }
    const bool postsRecovery = recovery && !recovery->customer.abandoned;

    std::optional<double> dayProfit;
    LoadedPosting undone;
    try {
        WriteTransaction transaction(db);
        // The number is confirmed under the write lock, so two counters that reserved
        // the same number at one instant never save two invoices under it.
        if (amended) {
            undone = loadedPosting(db, sheet);
            undoLoaded(db, sheet, undone);
        } else {
            invno = InvoiceNumbers(session).confirm(reserved);
            sheet.setInvoiceNumber(invno);
        }
        writeInvoice(db, sheet, undone);
        if (!sheet.text(SheetBox::Account).isEmpty()) {
            const double profit = Rounding::formattedValue(
                SettingsStore(db).number(SettingsRow::DayProfit) + figures.profit - undone.profit,
                2);
            SettingsStore(db).write(SettingsRow::DayProfit, Rounding::formatted(profit, 2));
            dayProfit = profit;
        }
        StockValue::post(db);
        const CashBook cash(db);
        const QString sale = "Sale Invoive No :" + QString::number(invno);
        if (amended) {
            if (accountSale)
                writeAccountRows(db, sheet, undone);
            // The cash book moves by the difference to what it holds for the invoice, in a
            // row of today: the invoice's first day keeps its closing cash.
            double received = figures.netAmount;
            if (accountSale && mode == AccountsMode::OnPermission && onCredit)
                received = 0;
            else if (accountSale && postsRecovery)
                received = recovery->received;
            const QString amendment =
                (accountSale ? "Amendment in Invoice No :" : "Amendment in Invoive No :") +
                QString::number(invno);
            settleSaleCash(db, invno, amendment, received, false);
            if (accountSale && mode != AccountsMode::OnPermission && postsRecovery)
                writeRecovery(db, sheet, *recovery);
        } else if (accountSale) {
            writeAccountRows(db, sheet, undone);
            // The cash book holds what was received, once: a bill paid at once posts it here,
            // a later "Save This" corrects the row to the amount received.
            if (mode == AccountsMode::OnPermission) {
                if (!onCredit)
                    cash.postCash(1, invno, "Sale invoice No :" + QString::number(invno),
                                  figures.netAmount, 0, today());
            } else {
                // What the recovery posting receives; nothing received posts no row.
                cash.postCash(1, invno, sale,
                              postsRecovery ? recovery->received : figures.netAmount, 0, today());
                if (postsRecovery)
                    writeRecovery(db, sheet, *recovery);
            }
        } else {
            cash.postCash(1, invno, sale, figures.netAmount, 0, today());
        }
        transaction.commit();
    } catch (const SqlError& error) {
        sheet.setInvoiceNumber(reserved);
        reportFailure(error.description());
        return false;
    }

    // Written once the invoice is in the data file: a failed save leaves the total alone.
    if (dayProfit)
        addToDayFigures(sheet, figures.netAmount - undone.net, *dayProfit);
    sheet.markSaved();
    sheet.forgetSavedLines();
    sheet.setPrintRequested(print);
    if (!accountSale) {
        sheet.setPrintFigures(0, figures.netAmount);
        return true;
    }
    if (mode == AccountsMode::OnPermission) {
        if (onCredit) {
            sheet.setRecoveryText({});
            sheet.setFocus(SheetBox::Recovery, true);
        } else {
            sheet.setPrintFigures(sheet.previousBalance(), figures.netAmount);
            if (print)
                this->print(sheet);
        }
        return true;
    }
    sheet.setRecoveryText(mode == AccountsMode::AlwaysOnCredit
                              ? QString("0")
                              : Rounding::formatted(figures.netAmount, 2));
    sheet.enterRecovery();
    if (postsRecovery)
        showRecovery(sheet, *recovery);
    return true;
}

void InvoicePosting::addToDayFigures(InvoiceSheet& sheet, double sale, double dayProfit) const {
    const MachineFolder folder(session.folders().machine());
    const double localSale =
        SettingsStore::toNumber(folder.firstLine(MachineFolder::LocalSale)) + sale;
    folder.writeLine(MachineFolder::LocalSale, Rounding::formatted(localSale, 0));
    sheet.setLocalSale(localSale);
    sheet.setDayProfit(dayProfit);
}

void InvoicePosting::writeInvoice(const Database& db, const InvoiceSheet& sheet,
                                  const LoadedPosting& undone) const {
    const InvoiceTotals::Figures& figures = sheet.figures();
    const QDate date = sheet.invoiceDate();
    const QString accountText = sheet.text(SheetBox::Account);
    const long long invno = sheet.invoiceNumber();
    const double billed = Rounding::rounded(figures.netAmount);
    const LoadedInvoice& loaded = sheet.loadedInvoice();
    // An amended invoice's header is written again under its number and first date.
    if (loaded.active)
        db.run("delete from invpar where invno=?", {invno});
    db.run("insert into invpar (dat, invno, srl, Frm, Name, City, Accno, Address, d4, d5, DSC, "
           "BillTot, Rec, Sid, compN) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {IsoDateText::of(date), invno, date.toString("dd - MMMM - yyyy"),
            qlonglong(TypedNumber::valueOf(sheet.text(SheetBox::Form))),
            sheet.text(SheetBox::CustomerName).trimmed(),
            RecordAccess::lookupField(db, "customer", "city", "accno=?", {accountText}),
            accountText, sheet.address(), sheet.overallDiscount().percent(),
            sheet.overallDiscount().amount(), Rounding::formattedValue(figures.discount, 2), billed,
            billed, salesman, session.workstationTag()});
    if (accountText.isEmpty())
        return;

    const QVariantList month = {date.year(), date.month()};
    if (!RecordAccess::firstNumber(db, "select rowid from YearRep where Yr=? and mont=?", month))
        db.run("insert into YearRep (mont, Yr, Sale, Profit, csale, cprofit, Assets, Liab, Exp) "
               "values (?, ?, 0, 0, 0, 0, 0, 0, 0)",
               {date.month(), date.year()});
    db.run("update YearRep set Profit=coalesce(Profit,0)+?, Sale=coalesce(Sale,0)+? "
           "where rowid=(select rowid from YearRep where Yr=? and mont=?)",
           {figures.profit - undone.profit, figures.netAmount - undone.net, date.year(),
            date.month()});

    writeLines(db, sheet);

    if (loaded.active) {
        writeAmendedSalesmanSale(db, sheet, undone.net);
    } else {
        db.run("update salemansale set Sal=coalesce(Sal,0)+? where dat=? and sid=?",
               {figures.netAmount, IsoDateText::of(today()), salesman});
        SalesmanTotals(db).recalcSalesmanTotalsFrom(salesman, today(), today());
    }
    db.run("delete from LastInv where compN=?", {session.workstationTag()});
}

void InvoicePosting::writeLines(const Database& db, const InvoiceSheet& sheet) const {
    const long long invno = sheet.invoiceNumber();
    const LoadedInvoice& loaded = sheet.loadedInvoice();
    for (int index = 0; index < sheet.lineCount(); ++index) {
        const SheetLine& line = sheet.line(index);
        // The sheet shows an amended line net of what came back; the row keeps both.
        int returned = 0;
        if (loaded.isSavedLine(index) && loaded.savedLines[index].code == line.code)
            returned = loaded.savedLines[index].returned;
        QVariant unitCost;
        QVariant company;
        std::optional<qlonglong> item;
        StockArithmetic::Level level;
        long long perPack = 1;
        long long packSale = 0;
        double packCost = 0;
        if (const auto stock = db.firstRow("select rowid, Stock, perpr, UNT, UNTSale, strp, cmp "
                                           "from stock where itemcode=?",
                                           {line.code})) {
            item = stock->at(0).toLongLong();
            level = {stock->at(1).toLongLong(), stock->at(5).toLongLong()};
            packCost = stock->at(2).toDouble();
            perPack = StockArithmetic::unitsPerPack(stock->at(3));
            packSale = stock->at(4).toLongLong();
            company = stock->at(6);
        }
        if (item) {
            const StockArithmetic::Level left =
                StockArithmetic::remove(level, perPack, line.quantity);
            db.run("update stock set Stock=?, strp=?, UNTSale=?, Track=1 where rowid=?",
                   {left.stock, left.strp, (packSale + line.quantity) % perPack, *item});
            unitCost = packCost / double(perPack);
        }
        db.run("insert into invoice (Nbr, stax, Retail, itemname, Profit, sepd, Itemcode, "
               "TradePrice, Disc, Net, invno, totsal, totprof, Qty, Ret, per, cmp) "
               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {index + 1, line.tax, line.retail, line.name, line.profit, line.share, line.code,
                line.price, line.discount, line.net, invno, line.net - line.share,
                line.profit - line.share, line.quantity + returned, returned, unitCost, company});
        // The item's first reorder row takes the quantity; one is added when it has none.
        db.run("update Perorder set Qty=coalesce(Qty,0)+? where rowid=(select rowid from "
               "Perorder where itemcode=? limit 1)",
               {line.quantity, line.code});
        if (db.changes() == 0)
            db.run("insert into Perorder (Itemcode, itemname, Qty, per) values (?, ?, ?, 0)",
                   {line.code, line.name, line.quantity});
    }
}

void InvoicePosting::writeAccountRows(const Database& db, const InvoiceSheet& sheet,
                                      const LoadedPosting& undone) const {
    const long long invno = sheet.invoiceNumber();
    const long long accno = sheet.accountNumber();
    const QString accountText = sheet.text(SheetBox::Account);
    const double net = sheet.figures().netAmount;
    const double previous = sheet.previousBalance();
    const QString day = IsoDateText::of(today());

    if (db.value("select count(*) from Cash where invno=?", {invno}).toLongLong() == 1)
        db.run("update Cash set dat=?, Accno=?, Name=?, Amount=? where invno=?",
               {IsoDateText::of(sheet.invoiceDate()), accountText,
                sheet.text(SheetBox::CustomerName), net, invno});
    else
        db.run("insert into Cash (dat, Accno, Name, invno, Amount) values (?, ?, ?, ?, ?)",
               {IsoDateText::of(sheet.invoiceDate()), accountText,
                sheet.text(SheetBox::CustomerName), invno, net});

    // The invoice first counts as paid; the payment step turns the unpaid part into credit.
    const QVariantList ledger = {day, accno, net, invno, ledgerDetail(invno), 0, net};
    writeLedgerLine(db, accno, invno, ledger);

    if (const auto row = RecordAccess::firstNumber(
            db, "select rowid from custNet where Accno=? and Dat=?", {accountText, day})) {
        db.run("update custNet set Net=?, Cash=coalesce(Cash,0)+?, Sale=coalesce(Sale,0)+? "
               "where rowid=?",
               {previous, net, net, *row});
        return;
    }
    const std::optional<QVariantList> last =
        db.firstRow("select Sale, Return, Loan, Cash, Op from custNet where Accno=? "
                    "order by Dat desc, rowid desc limit 1",
                    {accountText});
    if (!last) {
        db.run("insert into custNet (Accno, Dat, Sale, Loan, Cash, Return, Net, Op) "
               "values (?, ?, ?, 0, ?, 0, ?, 0)",
               {accountText, day, net, net, previous});
        return;
    }
    // An amended invoice of this account takes off here what today's row did not hold.
    const QVariantList carried = {accountText,
                                  day,
                                  last->at(2).toDouble(),
                                  last->at(4).toDouble(),
                                  last->at(1).toDouble(),
                                  previous,
                                  last->at(3).toDouble() + net - undone.summaryCash,
                                  net + last->at(0).toDouble() - undone.summarySale};
    db.run("insert into custNet (Accno, Dat, Loan, Op, Return, Net, Cash, Sale) "
           "values (?, ?, ?, ?, ?, ?, ?, ?)",
           carried);
}

void InvoicePosting::writeLedgerLine(const Database& db, long long accno, long long invno,
                                     const QVariantList& ledger) const {
    long long line = 0;
    if (const auto row =
            RecordAccess::firstNumber(db, "select rowid from AccDet where invno=?", {invno})) {
        db.run("update AccDet set Dat=?, accno=?, Curramt=?, invno=?, Detail=?, Credit=?, "
               "Debit=? where rowid=?",
               ledger + QVariantList{*row});
        line = *row;
    } else {
        db.run("insert into AccDet (Dat, accno, Curramt, invno, Detail, Credit, Debit, nbr) "
               "values (?, ?, ?, ?, ?, ?, ?, ?)",
               ledger + QVariantList{SerialNumbers(db).nextAccDetNbr(accno)});
        line = db.lastInsertId();
    }
    // Only this invoice's line and those after it can change.
    AccountBalances(db).recalcCustomerAccountFrom(accno, line);
}

void InvoicePosting::print(InvoiceSheet& sheet) {
    InvoicePrintout(session, ports, reports).print(sheet);
}
