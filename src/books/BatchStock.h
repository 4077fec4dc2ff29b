#pragma once

#include "data/Database.h"

#include <QList>
#include <QString>

// An item's stock held batch by batch (`StockBatch`): every posting that moves an item's packs
// and loose units moves the same units here, in its own transaction, so the batches always add
// up to the item. A sale takes first-expiry-first and records what each line took
// (`BatchTake`, by invoice and line number), so a return and an amendment put the units back
// where they came from. Units that no batch holds are taken from the batch that expires last,
// which may then go below zero, as the item's own stock does when more is sold than held.
class BatchStock {
public:
    struct Batch {
        QString name;
        QString expiry; // ISO date text; empty when the batch has none
        long long units = 0;
        bool operator==(const Batch&) const = default;
    };

    explicit BatchStock(const Database& db) : db(db) {}

    // The units the item holds: its first row's packs times its pack size plus loose units.
    long long itemUnits(const QString& code) const;
    // The item's batches in the order a sale takes them: earliest expiry first, those without
    // an expiry last.
    QList<Batch> batchesOf(const QString& code) const;
    // What a sale of `units` would take, batch by batch, written nowhere; a negative sale
    // puts units into the batch that expires last.
    QList<Batch> plan(const QString& code, long long units) const;

    // Adds `units` (below zero takes them away) to the named batch, made with `expiry` when the
    // item has no such batch: a stock card and its taking out.
    void addTo(const QString& code, const QString& batch, const QString& expiry, long long units);
    // A sale's line: takes `units` as `plan` says and records the take under the line.
    QList<Batch> sell(long long invno, long long line, const QString& code, long long units);
    // A return of `units` of an invoice line: into the batches the line took them from, the
    // last taken first; what the line never took goes to the batch that expires last.
    void giveBack(long long invno, long long line, const QString& code, long long units);
    // Forgets what the invoice's lines took, once their units are back.
    void forgetTakes(long long invno);
    // A purchase return: from the named batch as far as it holds, the rest first-expiry-first.
    void takeFrom(const QString& code, const QString& batch, long long units);
    // Makes the batches add up to the item again: a gain goes to the batch that expires last,
    // a loss comes off the earliest first. Returns the units moved; each move is logged.
    long long reconcile(const QString& code, const QString& why);
    // `reconcile` for every item whose batches do not add up, and drops the batches of items
    // that are gone: the data check's repair. Returns the items mended.
    int reconcileAll(const QString& why);

private:
    Batch lastToExpire(const QString& code) const;
    void move(const QString& code, const Batch& batch, long long units);
    Database db;
};
