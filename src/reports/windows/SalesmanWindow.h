#pragma once

#include "reports/SalesmanSaleRecord.h"
#include "reports/Salesmen.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;

// "Sale Man": the frame "Sales man Entry" keeps the salesman list (`Salesmen`), the frame
// "Sale Record" shows one salesman's sale report (`SalesmanSaleRecord`, `SalesmanReport`)
// through the report window, narrowed by the filters whose boxes are ticked. The window holds
// the controls and moves the cursor on Enter; the rules are theirs.
class SalesmanWindow : public QWidget {
    Q_OBJECT

public:
    explicit SalesmanWindow(Session& session, QWidget* parent = nullptr);

    QLineEdit* numberBox() const { return number; }
    QLineEdit* nameBox() const { return name; }
    QLineEdit* addressBox() const { return address; }
    QTableWidget* salesmanGrid() const { return grid; }
    // The report window "Show &Report" opened last, while it is open.
    ReportWindow* lastReport() const { return reportWindow; }

    void save();
    void clearEntry();
    void remove();
    void showReport();
    // The frame as it stands.
    SalesmanSaleTyped typed() const;

private:
    QWidget* buildEntry();
    QWidget* buildRecord();
    QGroupBox* filterFrame(const QString& tick, const QString& title, QWidget* parent,
                           QCheckBox*& check);
    void fillEntries(QComboBox* list, const QList<SalesmanListEntry>& entries);
    void refreshGrid();
    void findTyped();
    void copyRow(int row);
    void focusField(SalesmanSaleRecord::Field field);

    Session& session;
    Salesmen salesmen;
    SalesmanSaleRecord record;
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* address = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* clearButton = nullptr;
    QTableWidget* grid = nullptr;
    QCheckBox* byDate = nullptr;
    QCheckBox* byInvoice = nullptr;
    QCheckBox* byArea = nullptr;
    QCheckBox* byCompany = nullptr;
    QCheckBox* byGroup = nullptr;
    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QLineEdit* invoiceFrom = nullptr;
    QLineEdit* invoiceTo = nullptr;
    QComboBox* area = nullptr;
    QComboBox* company = nullptr;
    QComboBox* groupFrom = nullptr;
    QComboBox* groupTo = nullptr;
    QPushButton* reportButton = nullptr;
    QPointer<ReportWindow> reportWindow;
};
