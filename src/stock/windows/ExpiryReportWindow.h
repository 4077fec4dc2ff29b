#pragma once

#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class Session;

// The expiry report window ("Expiry Report", fixed size): the month picker "Expiry Within
// Date" (six months ahead at first), "Show Report" and "Close". "Show Report" shows the
// month's batches in a report window of the work area; shown again, it reads that window
// afresh for the month now chosen. The report is `ExpiryReport`'s.
class ExpiryReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Expiry Report";

    explicit ExpiryReportWindow(Session& session, QWidget* parent = nullptr);

    // The first day of the month chosen.
    QDate month() const;
    void setMonth(const QDate& month);
    void showReport();
    // The report window "Show Report" opened, while it is open.
    ReportWindow* shownReport() const { return reportWindow; }

private:
    Session& session;
    QDateEdit* picker = nullptr;
    QPointer<ReportWindow> reportWindow;
};
