#pragma once

#include "accounts/BalanceSheet.h"

#include <QWidget>

class QLabel;
class QTableWidget;
class Session;

// The balance sheet's tab: the assets and the liabilities in two grids that the shop keeper
// edits in place (a row typed into the empty last row is added, a changed cell changes its row,
// Delete removes the current row), the three total lines, and "Refresh". The rules are
// `BalanceSheet`'s; in old-data mode the grids can not be edited.
class BalanceSheetPage : public QWidget {
    Q_OBJECT

public:
    explicit BalanceSheetPage(Session& session, QWidget* parent = nullptr);

    // What a click on the window's tabs does: zero rows leave, the sheet is read again.
    void tabClicked();
    void refresh();
    QTableWidget* grid(BalanceSheet::Side side) const;
    QStringList totalLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showSheet();
    void fill(BalanceSheet::Side side);
    void cellChanged(BalanceSheet::Side side, int row);

    Session& session;
    BalanceSheet sheet;
    QTableWidget* assets = nullptr;
    QTableWidget* liabilities = nullptr;
    QList<QLabel*> totals;
    bool filling = false;
};
