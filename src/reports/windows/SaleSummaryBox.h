#pragma once

#include <QTableWidget>

struct SaleFigures;

// The summary box of sales and returns: "Sale" and "Profit" of "Gross", "Return" and "Net",
// sized to its three rows, as the daily sale summary and the statements window show it.
class SaleSummaryBox : public QTableWidget {
    Q_OBJECT

public:
    explicit SaleSummaryBox(QWidget* parent = nullptr);

    void showFigures(const SaleFigures& figures);
};
