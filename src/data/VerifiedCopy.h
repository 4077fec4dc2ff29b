#pragma once

#include <QDateTime>
#include <QString>
#include <atomic>
#include <optional>

// The mark of a copy of the data file that was checked after it was written: the engine's
// quick check found nothing wrong and its settings table reads. The mark is a small file
// beside the copy, "<copy>.verified", holding when the copy was made and the copy's size and
// modification time; a copy changed after its check (another size or time) no longer counts.
// A sidecar rather than a naming rule: the copies keep the data file's own name, so a
// shop keeper (or a restore by hand) finds them as before.
class VerifiedCopy {
public:
    static constexpr const char* Suffix = ".verified";

    // What the quick check finds wrong with the file at `path`, in a few words; empty when it
    // is sound. No connection may be writing the file. A set `stop` cuts the check short,
    // which then reports a problem.
    static QString problem(const QString& path, const std::atomic<bool>* stop = nullptr);
    // Checks `temporary`; when it is sound, makes it owner-only, keeps an older copy at `path`
    // under its dated name, renames `temporary` to `path` and marks it as made at `made`. Empty on
    // success, else the cause in a shop keeper's words; `temporary` is removed and an older copy at
    // `path` stays as it was.
    static QString promote(const QString& temporary, const QString& path, const QDateTime& made,
                           const std::atomic<bool>* stop = nullptr);
    // When the copy at `path` was made, while it carries a mark that still fits it.
    static std::optional<QDateTime> madeAt(const QString& path);
    // The name the copy at `path` takes when a newer one takes its place:
    // "Voz-2024-05-09-100000.db" for "Voz.db" made then.
    static QString datedName(const QString& path, const QDateTime& made);

private:
    // The copy at `path`, when there is one, under its dated name too, with its mark: the
    // history a new copy must not overwrite.
    static QString keepAside(const QString& path);
    static QString mark(const QString& path, const QDateTime& made);
};
