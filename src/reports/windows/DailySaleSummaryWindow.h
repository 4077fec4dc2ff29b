#pragma once

#include "reports/DailySaleSummary.h"
#include "reports/windows/SaleSummaryBox.h"

#include <QHash>
#include <QWidget>

class PeriodChooser;
class QLabel;
class QTabWidget;
class QTableWidget;
class Session;

// The daily sale summary (caption " "): the duration, the sale invoices on "&Sale", the
// returns on "Retur&n" and the summary box on "S&ummary", read by `DailySaleSummary` at
// opening, on "Sho&w" and whenever the duration or a date changes.
class DailySaleSummaryWindow : public QWidget {
    Q_OBJECT

public:
    explicit DailySaleSummaryWindow(Session& session, QWidget* parent = nullptr);

    ReportPeriod period() const;
    // Reads the chosen duration again; a failed read is said and the grids are left empty.
    void showSummary();

    QTabWidget* tabs() const { return pages; }
    QTableWidget* salesGrid() const { return sales; }
    QTableWidget* returnsGrid() const { return returns; }
    QTableWidget* summaryBox() const { return summary; }
    // A label's text by its name: "title", "dateLine", "grossSale", "grossProfit",
    // "returnSale", "returnProfit".
    QString text(const QString& name) const;

private:
    QWidget* buildSalePage();
    QWidget* buildReturnPage();
    QWidget* buildSummaryPage();
    QLabel* namedLabel(const QString& name, QWidget* parent);
    void showView(const DailySaleView& view);
    void clearView();

    Session& session;
    DailySaleSummary summaryReader;
    PeriodChooser* duration = nullptr;
    QTabWidget* pages = nullptr;
    QTableWidget* sales = nullptr;
    QTableWidget* returns = nullptr;
    SaleSummaryBox* summary = nullptr;
    QHash<QString, QLabel*> labels;
};
