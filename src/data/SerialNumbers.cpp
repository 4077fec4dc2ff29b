/*
 * Gives the next serial number for a table or a filtered set of its rows. Each method builds a
 * max() statement, and nextOf turns the result into the next number. Errors reach the caller,
 * except in nextNumberWhere, which turns them into 0.
 */
#include "data/SerialNumbers.h"

#include "data/SqlError.h"

long long SerialNumbers::nextOf(const QString& sql, const QVariantList& params) const {
    const QVariant last = database.value(sql, params);
    // max() over no rows is NULL, which gives 1. A highest value of 41 gives 42.
    return last.isNull() ? 1 : last.toLongLong() + 1;
}

long long SerialNumbers::nextCashSno() const {
    return nextOf("select max(sno) from Cashinhand", {});
}

long long SerialNumbers::nextAccDetNbr(long long accno) const {
    return nextOf("select max(nbr) from AccDet where accno=?", {accno});
}

long long SerialNumbers::nextPartyDetSno(long long accno) const {
    return nextOf("select max(sno) from PartyDet where accno=?", {accno});
}

long long SerialNumbers::nextNumber(const QString& table, const QString& field) const {
    return nextOf("select max(" + field + ") from " + table, {});
}

long long SerialNumbers::nextNumberWhere(const QString& table, const QString& field,
                                         const QString& condition,
                                         const QVariantList& params) const {
    try {
        return nextOf("select max(" + field + ") from " + table + " where " + condition, params);
    } catch (const SqlError&) {
        // This 0 can never be a real next number, because those start at 1.
        return 0;
    }
}
