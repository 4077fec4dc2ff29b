#pragma once

#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QSpinBox;
class Session;

// The expiry report window ("Expiry Report", fixed size): the month picker "Expiry Within
// Date" (six months ahead at first), "Show Report" and "Close". "Show Report" shows the
// month's batches in a report window of the work area; shown again, it reads that window
// afresh for the month now chosen. The report is `ExpiryReport`'s; "Only batches still on
// hand" keeps those holding units. "Near Expiry" shows `NearExpiryReport` for the months
// chosen beside it.
class ExpiryReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Expiry Report";

    explicit ExpiryReportWindow(Session& session, QWidget* parent = nullptr);

    // The first day of the month chosen.
    QDate month() const;
    void setMonth(const QDate& month);
    void showReport();
    void setOnHandOnly(bool on);
    void setNearMonths(int months);
    void showNearExpiry();
    // The report window "Show Report" opened, while it is open.
    ReportWindow* shownReport() const { return reportWindow; }
    ReportWindow* shownNearExpiry() const { return nearWindow; }

private:
    Session& session;
    QDateEdit* picker = nullptr;
    QCheckBox* onHandOnly = nullptr;
    QSpinBox* nearMonths = nullptr;
    QPointer<ReportWindow> reportWindow;
    QPointer<ReportWindow> nearWindow;
};
