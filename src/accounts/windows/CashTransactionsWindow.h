#pragma once

#include "accounts/CashTransactions.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class PeriodChooser;
class QLabel;
class QLineEdit;
class QTabWidget;
class ReportGrid;
class ReportRead;
class Session;

// "Cash Transactions": the cash in hand of today, this month or a period on "&Summary", its
// movements on "&Details" with the correction of today's opening balance, and the four cash
// reports through the report window. The figures come from `CashTransactions`.
class CashTransactionsWindow : public QWidget {
    Q_OBJECT

public:
    explicit CashTransactionsWindow(Session& session, QWidget* parent = nullptr);
    ~CashTransactionsWindow() override;

    ReportPeriod period() const;
    // The amount a summary line shows ("opening", "adjustment", "saleIncome", "saleReturn",
    // "received", "purchaseReturn", "payments", "expenses", "closing").
    QString figure(const QString& name) const;
    ReportGrid* movementGrid() const { return grid; }
    bool readingMovements() const;
    ReportWindow* lastReport() const { return reportWindow; }

    // Computes the chosen duration's figures and movements again.
    void computeView();
    void openReport(CashTransactions::Report report);
    void saveCorrection();

private:
    QWidget* buildSummary();
    QWidget* buildDetails();
    void showFigures(const CashSummary& figures);

    Session& session;
    CashTransactions cash;
    QTabWidget* tabs = nullptr;
    PeriodChooser* duration = nullptr;
    QHash<QString, QLabel*> figures;
    QLabel* todayOpening = nullptr;
    QLabel* todayClosing = nullptr;
    QLineEdit* correction = nullptr;
    ReportGrid* grid = nullptr;
    std::unique_ptr<ReportRead> movementsRead;
    QPointer<ReportWindow> reportWindow;
};
