#pragma once

#include "data/GridContent.h"
#include "reports/SaleFigures.h"

#include <QList>
#include <QString>

// What the daily sale summary shows for one duration: its title, the sale invoices and the
// returns as their grids show them (no serial column), and the figures.
struct DailySaleView {
    QString title;
    GridContent sales;
    GridContent returns;
    // Column widths in twips, and the columns that hold amounts (right-aligned).
    QList<int> saleWidths;
    QList<int> returnWidths;
    QList<int> saleAmountColumns;
    QList<int> returnAmountColumns;
    SaleFigures figures;
};
