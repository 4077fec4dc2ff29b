#pragma once

#include "reports/InvoiceRangeCommands.h"
#include "reports/InvoiceRangeKeys.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class Session;

// The "Rep&ort" page of the daily report: the frame "Sale Reports" with the starting and ending
// invoice numbers and the area code, the commands "Show Report" and "Print Report" of "Stock
// Invoice Summary", "P R S" and "Posting Summary", and the statement line with "Execute". The
// rules are `InvoiceRangeCommands`', `InvoiceRangeKeys`' and `TypedStatement`'s; the page holds
// the boxes and moves the cursor as they say.
class InvoiceRangePage : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceRangePage(Session& session, QWidget* parent = nullptr);

    InvoiceRangeCommands& commands() { return rangeCommands; }
    QLineEdit* startBox() const { return start; }
    QLineEdit* endBox() const { return end; }
    QLineEdit* areaBox() const { return area; }
    QLineEdit* statementBox() const { return statement; }
    QPushButton* command(InvoiceRangeKeys::Place place) const;
    // The report window "Show Report" opened last, while it is open.
    ReportWindow* lastReport() const { return reportWindow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildFrame();
    QWidget* buildGroup(const QString& title, InvoiceRangeKeys::Place show,
                        InvoiceRangeKeys::Place print);
    QWidget* buildStatement();
    QWidget* widgetAt(InvoiceRangeKeys::Place place) const;
    void run(InvoiceRangeKeys::Place place);
    void showReport(const InvoiceRangeCommands::Shown& shown);
    void printed(const InvoiceRangeCommands::PrintOutcome& outcome);
    void focusField(InvoiceRangeCommands::Field field);
    InvoiceRangeCommands::Typed typed() const;

    Session& session;
    InvoiceRangeCommands rangeCommands;
    QLineEdit* start = nullptr;
    QLineEdit* end = nullptr;
    QLineEdit* area = nullptr;
    QLineEdit* statement = nullptr;
    QPushButton* execute = nullptr;
    QList<std::pair<InvoiceRangeKeys::Place, QPushButton*>> commandButtons;
    QPointer<ReportWindow> reportWindow;
};
