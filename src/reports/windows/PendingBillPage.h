#pragma once

#include "reports/PendingBillList.h"

#include <QWidget>
#include <functional>

class QPushButton;
class QRadioButton;
class QTableWidget;
class Session;

// The statements window's " &2 Pending Bills" tab: the range, the bills of the window's
// duration in a grid, and "&Load Record", which hands the chosen bill to the bill payment.
class PendingBillPage : public QWidget {
    Q_OBJECT

public:
    PendingBillPage(Session& session, std::function<ReportPeriod()> period,
                    QWidget* parent = nullptr);

    PendingBillList::Range range() const;
    QTableWidget* grid() const { return table; }
    QPushButton* loadButton() const { return loadRecordButton; }
    const QList<PendingBillRow>& rows() const { return shown; }

public Q_SLOTS:
    // "Show List": reads the bills again; a failed read is said and the list left empty.
    void showList();
    // "&Load Record" on the chosen row: a bill received in full hands nothing over.
    void loadRecord();

Q_SIGNALS:
    void loadRecordChosen(const PendingBill& bill);

private:
    Session& session;
    std::function<ReportPeriod()> period;
    QRadioButton* pendingChoice = nullptr;
    QRadioButton* allChoice = nullptr;
    QTableWidget* table = nullptr;
    QPushButton* loadRecordButton = nullptr;
    QList<PendingBillRow> shown;
};
