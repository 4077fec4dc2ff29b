/*
 * Lists, edits and prints a company's stock items, or every company's. columns() fixes the order
 * of the cells, and statement() selects exactly those columns, so a row's index i is columns()
 * entry i in rows(), page(), shownText(), store() and print(). store() validates one typed cell,
 * writes it with Track=1 and reconciles the batches, all in one transaction. print() turns the
 * same ordered rows into a page.
 */
#include "stock/CompanyItems.h"

#include "base/Clock.h"
#include "base/NumberRule.h"
#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/LikePattern.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "printing/PagePrinter.h"
#include "printing/SystemPagePrinter.h"
#include "stock/CompanyItemsPrintout.h"

// The select lists these in this order, so reordering them shifts every row index used by print()
// and store().
const QList<CompanyItems::Column>& CompanyItems::columns() {
    static const QList<Column> all{
        {"Code", "Itemcode", false},
        {"Name", "itemname", false},
        {"Retail", "Retail", true, true},
        {"Perpr", "perpr", true, true},
        {"TradePrice", "TradePrice", true, true},
        {"STP", "stp", true, true},
        {"BonP", "bonp", true, true},
        {"Stock", "Stock"},
        {"Loose", "strp"},
        {"Cmp", "cmp"},
        {"STax", "stax", true, true},
        {"Cdisc", "cdisc", true, true},
        {"Pack", "Pack"},
        {"Batch", "Batch", false},
        {"UNT", "UNT"},
        {"FDISC", "Fdisc", true, true},
        {"MinQty", "MinQty"},
    };
    return all;
}

// Only money columns with non-blank text are reformatted to two decimals. Out-of-range columns and
// blank values come back as stored.
QString CompanyItems::shownText(int column, const QVariant& value) {
    const QString stored = value.toString();
    if (column < 0 || column >= columns().size() || !columns().at(column).money ||
        stored.trimmed().isEmpty())
        return stored;
    return Rounding::formatted(value.toDouble(), 2);
}

// Gives "Unknown" when no company has that SNO.
QString CompanyItems::companyName(long long company) const {
    const auto row =
        Database(session).firstRow("select Name from Company where SNO=? limit 1", {company});
    return row ? row->at(0).toString() : QString("Unknown");
}

QList<QVariantList> CompanyItems::rows(long long company, const QString& search) const {
    const Listed listed = statement(company, search);
    return Database(session).rows(listed.sql, listed.params);
}

QList<QVariantList> CompanyItems::page(long long company, const QString& search, int offset) const {
    Listed listed = statement(company, search);
    // Limit and offset are bound after the filter values because the placeholders are positional.
    listed.params << PageRows << offset;
    return Database(session).rows(listed.sql + " limit ? offset ?", listed.params);
}

CompanyItems::Listed CompanyItems::statement(long long company, const QString& search) {
    QStringList names;
    for (const Column& each : columns())
        // An item saved without its pack size counts one unit a pack, as the data check
        // will store it.
        names << (each.column == "UNT" ? QString("ifnull(UNT,1) as UNT") : each.column);
    // "1=1" lets each optional filter append its own "and".
    Listed listed{"select " + names.join(", ") + " from stock where 1=1", {}};
    if (company != AllCompanies) {
        listed.sql += " and cmp=?";
        listed.params << company;
    }
    if (!search.isEmpty()) {
        listed.sql += " and itemname like ?" + QString(LikePattern::Escape);
        listed.params << LikePattern::startingWith(search);
    }
    // The code breaks ties between equal names, so pages neither repeat nor skip an item.
    listed.sql += " order by itemname, Itemcode";
    return listed;
}

QString CompanyItems::store(const QString& code, int column, const QString& text) {
    // Index 0 is the code column, which this path never writes; negative and out-of-range indexes
    // get the same answer.
    if (column <= 0 || column >= columns().size())
        return "The code is changed on the code changes tab.";
    const Column& target = columns().at(column);
    if (target.number && !text.trimmed().isEmpty() && !TypedNumber::isNumber(text.trimmed()))
        return text.trimmed() + " is not a number: " + target.heading + " takes a number.";
    // Packs and loose units are whole: "3.5" or "-5" is refused, never stored as 3 or -5.
    const bool whole = target.column == "Stock" || target.column == "strp";
    const NumberRule wholeRule(NumberRule::Kind::Quantity,
                               target.column == "Stock" ? "stock" : "loose units");
    if (whole && !wholeRule.accepts(text))
        return wholeRule.refusal(text);
    const QVariant value = target.number ? QVariant(TypedNumber::valueOf(text)) : QVariant(text);
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        // A typed stock moves the opening stock with it, so the recount keeps it: packs the
        // opening packs, loose units the opening loose units.
        if (target.column == "Stock")
            db.run("update stock set opstock=coalesce(opstock,0)+?-coalesce(Stock,0), Stock=?, "
                   "Track=1 where Itemcode=?",
                   {qlonglong(value.toDouble()), qlonglong(value.toDouble()), code});
        else if (target.column == "strp")
            db.run("update stock set opstrp=coalesce(opstrp,0)+?-coalesce(strp,0), strp=?, "
                   "Track=1 where Itemcode=?",
                   {qlonglong(value.toDouble()), qlonglong(value.toDouble()), code});
        else
            db.run("update stock set " + target.column + "=?, Track=1 where Itemcode=?",
                   {value, code});
        // Packs, loose units or the pack size typed: the batches follow the item.
        BatchStock(db).reconcile(code, "Company items");
        transaction.commit();
    } catch (const SqlError& error) {
        return FailureCause::notSaved("The item", db, error);
    }
    return {};
}

bool CompanyItems::print(long long company, const QString& search) {
    const Database db(session);
    PageText page;
    try {
        const SettingsStore settings(db);
        // A line height of zero or less falls back to 240 twips, and a blank font name to Courier
        // New.
        const int lineTwips = settings.integer(SettingsRow::LineHeightTwips);
        const QString font = settings.text(SettingsRow::PrinterFontName).trimmed();
        QList<CompanyItemsPrintout::Row> printed;
        // The rows as the list shows them: code, name, retail, cost, trade price, sale price,
        // bonus price, packs, loose units, company, tax...
        for (const QVariantList& row : rows(company, search))
            printed.append({row[7].toLongLong(), row[1].toString(), row[4].toDouble(),
                            row[3].toDouble(), row[10].toDouble()});
        page = CompanyItemsPrintout::page(companyName(company), session.clock().today(), printed,
                                          lineTwips > 0 ? lineTwips : 240,
                                          font.isEmpty() ? QString("Courier New") : font);
    } catch (const SqlError& error) {
        session.prompter().inform("The items were not printed: " + FailureCause::of(error), "Print",
                                  Prompter::Icon::Warning);
        return false;
    }
    // The PagePrinter from setPages() takes precedence over the program's current printer.
    SystemPagePrinter current(session.kept().currentPrinter);
    PagePrinter& printer = pages ? *pages : current;
    if (printer.print(page))
        return true;
    session.prompter().inform("The items were not printed: " + printer.error(), "Print",
                              Prompter::Icon::Warning);
    return false;
}
