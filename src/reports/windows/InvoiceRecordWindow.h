#pragma once

#include "reports/InvoiceRecord.h"
#include "reports/InvoiceRecordPrinting.h"

#include <QWidget>
#include <memory>

class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;
class ReportOutput;
class Session;

// The daily invoicing record ("Saily Sale"): a date, "Invoice Rec" or "Prev Balance", and the
// list of the chosen one. In the list P prints on the dot-matrix printer and O on the thermal
// printer (the chosen customer's day, or the open balances), and the right arrow goes to the
// date; the list keeps the cursor after a printout.
class InvoiceRecordWindow : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceRecordWindow(Session& session, QWidget* parent = nullptr);
    ~InvoiceRecordWindow() override;

    // Where the thermal printouts go; the program's printer unless a test gives its own.
    void setReportOutput(ReportOutput* output);

    QDate date() const;
    bool showingBuyers() const;
    QTableWidget* list() const { return grid; }
    QDateEdit* dateBox() const { return dateEdit; }
    QString totalText() const;

    // Fills the list of the chosen option for the date.
    void refresh();
    void print(InvoiceRecordPrinting::Printer printer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long long chosenAccount() const;

    Session& session;
    InvoiceRecord record;
    std::unique_ptr<ReportOutput> screenOutput;
    ReportOutput* output = nullptr;
    QDateEdit* dateEdit = nullptr;
    QRadioButton* buyersChoice = nullptr;
    QRadioButton* balancesChoice = nullptr;
    QTableWidget* grid = nullptr;
    QLabel* total = nullptr;
};
