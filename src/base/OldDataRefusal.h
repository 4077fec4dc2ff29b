#pragma once

#include <QString>

class Session;

// A command or window that would change data, refused while the program works on an old
// closing's data: says why through the session's prompter, with a hint first where one is
// given ("Use Invoice View to see old Invoices").
namespace OldDataRefusal {
// True, and said, in old-data mode; false and silent otherwise.
bool refused(Session& session, const QString& hint = {});
} // namespace OldDataRefusal
