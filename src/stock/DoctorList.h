#pragma once

#include "stock/DoctorEntry.h"

#include <QList>
#include <QString>
#include <optional>

class Session;
class SqlError;

// The doctors of the number issue window, kept in its grid: a name typed into the last row
// adds a doctor under the next number, a name changed in place renames him, and deleting one
// deletes every number issued for him, asking first when there are any. Nothing changes on an
// old closing's data. Each change is one transaction; a failure is said once with its cause.
class DoctorList {
public:
    static constexpr const char* Title = "Doctor's Name";

    explicit DoctorList(Session& session);

    // By number, names as typed; nothing when the read failed (said).
    std::optional<QList<DoctorEntry>> doctors() const;
    bool editable() const;

    // The new doctor's number; nothing for a blank name or a failure.
    std::optional<long long> add(const QString& name);
    bool rename(long long number, const QString& name);
    // True when the doctor and his numbers were deleted.
    bool remove(long long number);

private:
    bool refusedForOldData() const;
    bool nameMissing(const QString& name) const;
    void writeFailed(const QString& what, const SqlError& error) const;

    Session& session;
};
