#pragma once

class InvoiceSheet;
class Session;

// The crash recovery of an unsaved invoice: the sheet's lines copied to `LastInv` under
// this workstation's tag, and put back into a sheet on request. Each workstation keeps its
// own rows; one workstation's snapshot never touches another's.
class UnsavedSnapshot {
public:
    static constexpr int ShortIntervalMs = 10000;
    static constexpr int LongIntervalMs = 20000;
    // Above this many lines a snapshot is taken less often.
    static constexpr int LongInvoiceLines = 50;

    explicit UnsavedSnapshot(Session& session);

    // The timer's interval for the sheet as it is now.
    static int intervalFor(const InvoiceSheet& sheet);

    // One tick of the timer: rewrites the workstation's rows when the sheet has unsaved
    // lines that changed since the last snapshot, and marks the snapshot current. Nothing
    // while a loaded invoice is amended. True when rows were written.
    bool take(InvoiceSheet& sheet) const;

    // Whether this workstation has a snapshot to restore.
    bool available() const;

    // Starts a new invoice and fills it from the snapshot. False when the shop keeper keeps
    // the unsaved invoice on the sheet or there is nothing to restore.
    bool restore(InvoiceSheet& sheet) const;

private:
    Session& session;
};
