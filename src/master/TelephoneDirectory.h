#pragma once

#include "master/PhoneEntry.h"

#include <QList>
#include <optional>

class Session;

// The telephone directory (`TPD`): the entries found by the last search, the current one
// among them, and adding entries. The count and the current entry on show stay as they
// were when a search finds nothing. Failing statements are reported as "Error".
class TelephoneDirectory {
public:
    enum class SearchBy { Name, Address, PhoneNumber };

    explicit TelephoneDirectory(Session& session);

    // Every entry, by name; the first is current.
    void showAll();
    // Name: names that begin with `text`; Address: addresses that contain it; PhoneNumber:
    // mobile, residence or office numbers that contain it.
    void search(SearchBy by, const QString& text);

    // What the grid shows.
    const QList<PhoneEntry>& found() const { return entries; }
    // What the count label and the value labels show.
    int shownCount() const { return count; }
    const std::optional<PhoneEntry>& shownEntry() const { return shown; }

    // Pressed at the last (first) entry: the entry stays on show and the button is
    // disabled; otherwise the neighbour is shown and the other button enabled.
    void next();
    void previous();
    bool nextEnabled() const { return nextOn; }
    bool previousEnabled() const { return previousOn; }

    // Adds the entry when its name and its three numbers are filled; the name and the
    // address are stored in capitals. False when nothing was added.
    bool add(const PhoneEntry& typed);

private:
    void fill(const QString& sql, const QVariantList& params, bool showEmpty);
    void showCurrent();

    Session& session;
    QList<PhoneEntry> entries;
    int current = -1;
    int count = 0;
    std::optional<PhoneEntry> shown;
    bool nextOn = true;
    bool previousOn = true;
};
