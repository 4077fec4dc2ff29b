#pragma once

#include "reports/DailySaleSummary.h"
#include "reports/windows/SaleSummaryBox.h"

#include <QHash>
#include <QWidget>
#include <memory>

class DailySaleRead;
class PeriodChooser;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Session;
class SummaryGridPages;

// The daily sale summary (caption " "): the duration, the sale invoices on "&Sale", the
// returns on "Retur&n" and the summary box on "S&ummary", read by `DailySaleSummary` at
// opening, on "Sho&w" and whenever the duration or a date changes. The read runs behind the
// window (DailySaleRead): the grids show their headings meanwhile, and "Sto&p" ends it. The
// grids show what was read a page at a time (SummaryGridPages).
class DailySaleSummaryWindow : public QWidget {
    Q_OBJECT

public:
    explicit DailySaleSummaryWindow(Session& session, QWidget* parent = nullptr);
    ~DailySaleSummaryWindow() override;

    ReportPeriod period() const;
    // Reads the chosen duration again, in place of a read under way; a failed read is said
    // and the grids are left empty.
    void showSummary();
    // Ends the read under way; the grids stay empty.
    void stop();
    bool reading() const;
    QPushButton* stopButton() const { return stopping; }

    QTabWidget* tabs() const { return pages; }
    QTableWidget* salesGrid() const { return sales; }
    QTableWidget* returnsGrid() const { return returns; }
    QTableWidget* summaryBox() const { return summary; }
    // A label's text by its name: "title", "dateLine", "grossSale", "grossProfit",
    // "returnSale", "returnProfit".
    QString text(const QString& name) const;

Q_SIGNALS:
    // A read has ended: shown, failed or stopped.
    void readDone();

private:
    QWidget* buildSalePage();
    QWidget* buildReturnPage();
    QWidget* buildSummaryPage();
    QLabel* namedLabel(const QString& name, QWidget* parent);
    void showView(const DailySaleView& view);
    void clearView();
    void readFailed(const QString& cause);
    void setReading(bool busy);

    Session& session;
    PeriodChooser* duration = nullptr;
    QTabWidget* pages = nullptr;
    QTableWidget* sales = nullptr;
    QTableWidget* returns = nullptr;
    SummaryGridPages* salePages = nullptr;
    SummaryGridPages* returnPages = nullptr;
    SaleSummaryBox* summary = nullptr;
    QHash<QString, QLabel*> labels;
    QLabel* status = nullptr;
    QPushButton* stopping = nullptr;
    std::unique_ptr<DailySaleRead> currentRead;
};
