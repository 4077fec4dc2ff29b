#pragma once

#include "data/CopySettings.h"
#include "data/DataCopies.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// Which copies of one kind in one place are kept: the daily copies of the last days, then
// the newest of each week and of each month; the newest few evening and manual copies; the
// copies before a maintenance command or a restore for some days; closing archives always.
// The newest checked copy of a kind is never given up, whatever its age.
class CopyKeeping {
public:
    static constexpr const char* Daily = "Daily";
    static constexpr const char* Evening = "Evening";
    static constexpr const char* Manual = "Manual";
    static constexpr const char* BeforeChanges = "Before changes";
    static constexpr const char* BeforeRestore = "Before restore";
    static constexpr const char* Closing = "Closing";

    explicit CopyKeeping(CopySettings settings) : settings(std::move(settings)) {}

    // The paths of `copies` (all of `kind`, in any order) that are no longer kept at `now`.
    QStringList toRemove(const QString& kind, QList<DataCopies::Copy> copies,
                         const QDateTime& now) const;

private:
    CopySettings settings;
};
