#pragma once

#include "data/OptionSwitches.h"

#include <QObject>
#include <array>

class QAction;
class QActionGroup;
class QMenu;
class Session;

// The "O&ptions" menu: a group of checked items per switch, set from the stored values and
// written when chosen; "Set Screen Saver &Time"; "Printer Settings"; "Batches", the shop's
// `BatchOptions`: "Refuse Expired Batches" and "Print Sold Batch", each ticked when on.
class OptionsMenu : public QObject {
    Q_OBJECT
public:
    OptionsMenu(Session& session, QMenu* menu, QAction* printerSettings);

    // Sets every check mark from its stored value.
    void load();
    QAction* item(OptionSwitches::Id id, int index) const;
    int checkedItem(OptionSwitches::Id id) const;

Q_SIGNALS:
    void headingsChanged();
    void profitHidden();
    // "Show" under "&Daily Profit" asks the feature password first.
    void profitShowRequested();

private:
    void addSwitch(QMenu* parent, OptionSwitches::Id id);
    void chosen(OptionSwitches::Id id, int index);
    void updatePageSize();
    void chooseBatchOption(QAction* action, bool refuseExpired);

    Session& session;
    OptionSwitches switches;
    std::array<QActionGroup*, OptionSwitches::Count> groups{};
    QAction* refuseExpired = nullptr;
    QAction* printSoldBatch = nullptr;
};
