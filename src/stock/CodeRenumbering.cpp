/*
 * Checks and performs the renumbering of item and company codes. found() counts the rows a code
 * matches and keeps the name only when exactly one row matches. The four check methods apply this
 * through the session database and return an empty Refusal when the code passes. renameItem() and
 * renameCompany() repeat those checks inside a WriteTransaction before updating the master row and
 * every dependent table. commit() is reached only after all updates succeed; each refusal and each
 * SqlError returns before it.
 */
#include "stock/CodeRenumbering.h"

#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/ItemCodeTables.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

namespace {

// Every table that holds a company code in `cmp`.
const char* const CompanyCodeTables[] = {"stock",     "StCard",    "StockReturn", "invoice",
                                         "YesterDay", "ChngStock", "chngstock2",  "Chngstock3"};

} // namespace

// All matching rows are fetched. With zero or several rows the name stays empty.
CodeRenumbering::Found CodeRenumbering::found(const Database& db, const QString& sql,
                                              const QVariant& code) {
    const QList<QVariantList> rows = db.rows(sql, {code});
    Found result;
    result.count = rows.size();
    if (rows.size() == 1)
        result.name = rows.first().value(0).toString();
    return result;
}

CodeRenumbering::Found CodeRenumbering::item(const QString& code) const {
    return found(Database(session), "select itemname from stock where Itemcode=?", code);
}

CodeRenumbering::Found CodeRenumbering::company(long long code) const {
    return found(Database(session), "select Name from Company where SNO=?", code);
}

// `name` is set even on refusal, and is empty unless exactly one row matched.
CodeRenumbering::Refusal CodeRenumbering::previousItem(const QString& code, QString& name) const {
    const Found old = item(code);
    name = old.name;
    if (old.count == 0)
        return {"Item with code " + code + " does not exist", "Item Not Found"};
    if (old.count > 1)
        return {QString::number(old.count) + " Items with the code : " + code +
                    " exist. Can not change",
                "More than one items"};
    return {};
}

CodeRenumbering::Refusal CodeRenumbering::newItem(const QString& code) const {
    const Found taken = item(code);
    // An unused new code passes; one or more matching rows refuse it.
    if (taken.count == 1)
        return {"The Code is already in use for item with Name : " + taken.name,
                "Item Code in Use"};
    if (taken.count > 1)
        return {QString::number(taken.count) + " Items with the code : " + code +
                    " exist. Can not change",
                "More than one items"};
    return {};
}

CodeRenumbering::Refusal CodeRenumbering::previousCompany(long long code, QString& name) const {
    const Found old = company(code);
    name = old.name;
    const QString text = QString::number(code);
    if (old.count == 0)
        return {"Company with code " + text + " does not exist", "Comapny Not Found"};
    if (old.count > 1)
        return {QString::number(old.count) + " Company with the code : " + text +
                    " exist. Can not change",
                "More than one company"};
    return {};
}

CodeRenumbering::Refusal CodeRenumbering::newCompany(long long code) const {
    const Found taken = company(code);
    if (taken.count == 1)
        return {"The Code is already in use for company with Name : " + taken.name,
                "Company Code in Use"};
    if (taken.count > 1)
        return {QString::number(taken.count) + " Company with the code : " + QString::number(code) +
                    " exist. Can not change",
                "More than one company"};
    return {};
}

CodeRenumbering::Refusal CodeRenumbering::renameItem(const QString& previous, const QString& next,
                                                     const QString& name) {
    // Only the item rename refuses a blank new code; renameCompany() takes any number.
    if (next.trimmed().isEmpty())
        return {"Type the new code, please.", "New Code"};
    const Database db(session);
    try {
        WriteTransaction transaction(db);
        // Checked again under the write lock: another counter may have taken the code since.
        const Found old = found(db, "select itemname from stock where Itemcode=?", previous);
        if (old.count == 0)
            return {"Item with code : " + previous + " does not exist", "Item not found"};
        if (old.count > 1)
            return {QString::number(old.count) + " Items with the code : " + previous +
                        " exist. Can not change",
                    "More than one items"};
        // A new code equal to the previous one matches that same row, so it is refused as already
        // existing.
        const Found taken = found(db, "select itemname from stock where Itemcode=?", next);
        if (taken.count == 1)
            return {"Item with code : " + next + " already exist. Can not change",
                    "Item not found"};
        if (taken.count > 1)
            return {QString::number(taken.count) + " Items with the code : " + next +
                        " exist. Can not change",
                    "More than one items"};
        // An emptied name box keeps the item's name.
        db.run("update stock set Itemcode=?, itemname=case when ?='' then itemname else ? end "
               "where Itemcode=?",
               {next, name.trimmed(), name, previous});
        // Each column listed by ItemCodeTables is rewritten from the previous code to the new one
        // in the same transaction.
        for (const ItemCodeTables::Column& held : ItemCodeTables::columns())
            db.run(QString("update %1 set %2=? where %2=?").arg(held.table, held.column),
                   {next, previous});
        transaction.commit();
    } catch (const SqlError& error) {
        return {FailureCause::notSaved("The item code", db, error), "Error Information"};
    }
    return {};
}

CodeRenumbering::Refusal CodeRenumbering::renameCompany(long long previous, long long next,
                                                        const QString& name) {
    const Database db(session);
    const QString old = QString::number(previous);
    const QString fresh = QString::number(next);
    try {
        WriteTransaction transaction(db);
        const Found was = found(db, "select Name from Company where SNO=?", previous);
        if (was.count == 0)
            return {"Company with code : " + old + " does not exist", "Company not found"};
        if (was.count > 1)
            return {QString::number(was.count) + " Companies with the code : " + old +
                        " exist. Can not change",
                    "More than one company"};
        // Here too, a new code equal to the previous one is refused as in use.
        const Found taken = found(db, "select Name from Company where SNO=?", next);
        if (taken.count == 1)
            return {"Company with code : " + fresh + " already exist. Can not change",
                    "Company code exist"};
        if (taken.count > 1)
            return {QString::number(taken.count) + " Companies with the code : " + fresh +
                        " exist. Can not change",
                    "More than one company"};
        // Unlike the item rename, the company name is always replaced with `name`, even when it is
        // empty.
        db.run("update Company set SNO=?, Name=? where SNO=?", {next, name, previous});
        for (const char* table : CompanyCodeTables)
            db.run(QString("update %1 set cmp=? where cmp=?").arg(table), {next, previous});
        transaction.commit();
    } catch (const SqlError& error) {
        return {FailureCause::notSaved("The company code", db, error), "Error Information"};
    }
    return {};
}
