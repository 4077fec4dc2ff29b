#pragma once

class Database;

// The shop's choices about batches, both off unless the shop turns them on: whether the
// counter refuses a line that would take from an expired batch (else it asks), and whether an
// invoice prints the batch a line took. Kept in settings rows past the stored layout's 80,
// which shops made before them lack: a missing row reads as off, and is made when first set.
class BatchOptions {
public:
    static constexpr int RefuseExpiredRow = 81;
    static constexpr int PrintSoldBatchRow = 82;

    static bool refuseExpired(const Database& db);
    static bool printSoldBatch(const Database& db);
    static void setRefuseExpired(const Database& db, bool on);
    static void setPrintSoldBatch(const Database& db, bool on);

private:
    static bool isOn(const Database& db, int row);
    static void set(const Database& db, int row, bool on);
};
