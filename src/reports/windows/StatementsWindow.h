#pragma once

#include "data/PendingBill.h"
#include "reports/Statements.h"
#include "reports/windows/SaleSummaryBox.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class AccountSummaryPage;
class PendingBillPage;
class PeriodChooser;
class QButtonGroup;
class QLabel;
class QTabWidget;
class QTableWidget;
class Session;

// The statements window (caption " "): the duration over the tabs "&1 Reports" (the summary
// box and the printouts of the frame "Criteria"), " &2 Pending Bills" and "&3 Account
// Summary", and "Clo&se". The summary and the bills list follow every change of the duration.
class StatementsWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int ReportsTab = 0;
    static constexpr int PendingBillsTab = 1;
    static constexpr int AccountSummaryTab = 2;

    explicit StatementsWindow(Session& session, QWidget* parent = nullptr);

    // The days the chosen duration covers.
    ReportPeriod period() const;
    QTabWidget* tabs() const { return pages; }
    QTableWidget* summaryBox() const { return summary; }
    QString summaryTitle() const;
    PendingBillPage* pendingBills() const { return bills; }
    AccountSummaryPage* accountSummary() const { return account; }
    ReportWindow* shownReport() const { return lastReport; }

    void showSummary();
    void chooseReport(Statements::Report report);
    // "Show Report": the chosen printout of the duration, in the report window.
    void showReport();

public Q_SLOTS:
    // The bills list read again ("Show List"), as after a payment.
    void showList();

Q_SIGNALS:
    // "&Load Record" on a bill not fully received.
    void loadRecordChosen(const PendingBill& bill);

private:
    QWidget* buildReportsPage();
    void tabChosen(int index);
    void durationChanged();

    Session& session;
    PeriodChooser* duration = nullptr;
    QTabWidget* pages = nullptr;
    QLabel* title = nullptr;
    SaleSummaryBox* summary = nullptr;
    QButtonGroup* criteria = nullptr;
    PendingBillPage* bills = nullptr;
    AccountSummaryPage* account = nullptr;
    QPointer<ReportWindow> lastReport;
};
