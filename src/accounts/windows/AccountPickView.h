#pragma once

#include "accounts/AccountRow.h"
#include "base/PickList.h"

#include <QTableWidget>

// The list of accounts that opens over a credit and debt panel when a number or name finds
// several: up to 8 rows shown, the chosen row reversed; Up and Down move, Enter takes the row,
// Esc closes.
class AccountPickView : public QTableWidget {
    Q_OBJECT

public:
    static constexpr int VisibleRows = 8;

    // Parties have no address: their rows show number, name and amount.
    AccountPickView(bool withAddress, QWidget* parent);

    void open(const QList<AccountRow>& found);
    const PickList<AccountRow>& list() const { return pick; }

Q_SIGNALS:
    void chosen(const AccountRow& row);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCursor();

    PickList<AccountRow> pick{VisibleRows};
    bool addresses;
};
