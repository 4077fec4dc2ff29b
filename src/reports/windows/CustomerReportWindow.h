#pragma once

#include "reports/CustomerReportQuery.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QRadioButton;
class Session;

// The customer report window ("Customer Report", a fixed dialog from "&Customer Details"): the
// area list ("All Areas" first), the order ("Name" or "Code") and the balances ("All",
// "Positive Balance", "Neagative Bal"); "Show Report" closes it and shows `CustRep` in the
// report window. The rules are `CustomerReportQuery`'s.
class CustomerReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Customer Report";

    explicit CustomerReportWindow(Session& session, QWidget* parent = nullptr);

    CustomerReportQuery::Choice choice() const;
    void showReport();
    // The report window "Show Report" opened, while it is open.
    ReportWindow* shownReport() const { return reportWindow; }

private:
    void fillAreas();

    Session& session;
    QComboBox* areas = nullptr;
    QRadioButton* byName = nullptr;
    QRadioButton* byCode = nullptr;
    QRadioButton* allBalances = nullptr;
    QRadioButton* positive = nullptr;
    QRadioButton* negative = nullptr;
    QPointer<ReportWindow> reportWindow;
};
