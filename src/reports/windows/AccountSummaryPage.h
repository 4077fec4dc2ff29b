#pragma once

#include "reports/AccountSummary.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ReportWindow;
class Session;

// The statements window's "&3 Account Summary" tab: "Account No:" (Enter looks the customer
// up), the customer's name and address, "Show" (the entries of the window's duration and the
// opening balance) and "Report" (the printed statement through the report window).
class AccountSummaryPage : public QWidget {
    Q_OBJECT

public:
    AccountSummaryPage(Session& session, std::function<ReportPeriod()> period,
                       QWidget* parent = nullptr);

    QLineEdit* accountBox() const { return account; }
    QPushButton* reportButton() const { return reportCommand; }
    QTableWidget* grid() const { return table; }
    // "name", "address" or "opening".
    QString text(const QString& line) const;
    ReportWindow* shownReport() const { return lastReport; }

    // Enter in "Account No:": shows the customer and moves to "Report", or blanks both lines
    // and keeps the cursor.
    void lookUp();
    // Choosing the tab: both lines blank, the entries shown.
    void entered();
    void showEntries();
    void showReport();

private:
    long long accountNumber() const;

    Session& session;
    std::function<ReportPeriod()> period;
    QLineEdit* account = nullptr;
    QLabel* nameLine = nullptr;
    QLabel* addressLine = nullptr;
    QLabel* openingLine = nullptr;
    QPushButton* reportCommand = nullptr;
    QTableWidget* table = nullptr;
    AccountSummaryHolder holder;
    QPointer<ReportWindow> lastReport;
};
