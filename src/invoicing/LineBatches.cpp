/*
 * Describes the batches taken for a sheet line. It finds the first batch whose expiry date is
 * before today and gives texts for a warning, a confirmation question and a refusal about that
 * batch. It also builds a summary listing every batch and its units when the line draws on two or
 * more batches.
 */
#include "invoicing/LineBatches.h"

#include <QStringList>

namespace {

QString expiryMonthText(const QString& expiry) {
    // Only the first ten characters are read as an ISO date; a value that does not parse is shown
    // as stored.
    const QDate date = QDate::fromString(expiry.left(10), Qt::ISODate);
    return date.isValid() ? date.toString("MM/yyyy") : expiry;
}

} // namespace

std::optional<BatchStock::Batch> LineBatches::expired() const {
    // The first expired batch in taken order wins; an unreadable expiry never counts, and one
    // dated today is not yet expired.
    for (const BatchStock::Batch& batch : taken) {
        const QDate expiry = QDate::fromString(batch.expiry.left(10), Qt::ISODate);
        if (expiry.isValid() && expiry < today)
            return batch;
    }
    return std::nullopt;
}

QString LineBatches::expiredWarning() const {
    const auto batch = expired();
    if (!batch)
        return {};
    return "Batch : " + batch->name + ",   Expired : " + expiryMonthText(batch->expiry);
}

QString LineBatches::severalText() const {
    // One batch or none gives an empty text.
    if (taken.size() < 2)
        return {};
    QStringList parts;
    for (const BatchStock::Batch& batch : taken)
        parts << (batch.name.isEmpty() ? QString("(no batch)") : batch.name) + " " +
                     QString::number(batch.units);
    return "Batches : " + parts.join(", ");
}

QString LineBatches::question(const QString& itemName) const {
    // Requires expired() to find a batch, as does refusal below.
    const auto batch = expired();
    return itemName + ": batch " + batch->name + " expired in " + expiryMonthText(batch->expiry) +
           ". Sell from it all the same?";
}

QString LineBatches::refusal(const QString& itemName) const {
    const auto batch = expired();
    return itemName + ": batch " + batch->name + " expired in " + expiryMonthText(batch->expiry) +
           ". Expired batches are not sold: take them off the shelf (Stock Change) first.";
}
