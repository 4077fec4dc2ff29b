#pragma once

#include "data/Database.h"

#include <QString>
#include <QVariantList>

// Next serial numbers: 1 on an empty table, otherwise the highest value plus 1.
// Take them inside the caller's WriteTransaction: it holds the write lock from its first
// statement, so a second workstation waits instead of taking the same number.
class SerialNumbers {
public:
    explicit SerialNumbers(const Database& db) : database(db) {}

    long long nextCashSno() const;
    long long nextAccDetNbr(long long accno) const;
    long long nextPartyDetSno(long long accno) const;
    // Table and field come from code, never from input.
    long long nextNumber(const QString& table, const QString& field) const;
    // As nextNumber over the rows that meet `condition`; 0 on any error.
    long long nextNumberWhere(const QString& table, const QString& field, const QString& condition,
                              const QVariantList& params) const;

private:
    long long nextOf(const QString& sql, const QVariantList& params) const;

    Database database;
};
