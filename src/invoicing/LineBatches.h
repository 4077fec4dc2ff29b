#pragma once

#include "books/BatchStock.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

// What the counter says of the batches a line would take: the first one that has expired, and
// the batches with their units when the line takes from more than one.
class LineBatches {
public:
    LineBatches(QList<BatchStock::Batch> taken, const QDate& today)
        : taken(std::move(taken)), today(today) {}

    // The first batch whose expiry is before today.
    std::optional<BatchStock::Batch> expired() const;
    // "Batch : B1,   Expired : 10/2026" for the warning line.
    QString expiredWarning() const;
    // "Batches : B1 20, B2 5" when the line takes from several; else empty.
    QString severalText() const;
    // The question or refusal the counter says of an expired batch.
    QString question(const QString& itemName) const;
    QString refusal(const QString& itemName) const;

private:
    QList<BatchStock::Batch> taken;
    QDate today;
};
