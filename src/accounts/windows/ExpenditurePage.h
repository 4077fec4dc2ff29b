#pragma once

#include "accounts/Expenses.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportGrid;
class Session;

// The expenditure tab: the entry line of an expense ("Serial No:", "Code:", "Expression:",
// "Date:", "Details:", "Amount:", "Save"), the "Search Criterea" of the list (a head, a day,
// a month or a year), the expenses with their total line, the profit panel and "REPORT". The
// rules are `Expenses`'; the page holds the boxes and moves the cursor as the keys say.
class ExpenditurePage : public QWidget {
    Q_OBJECT

public:
    explicit ExpenditurePage(Session& session, QWidget* parent = nullptr);

    QLineEdit* box(const QString& name) const;
    ReportGrid* expenseGrid() const { return grid; }
    QString totalLine() const;
    QGroupBox* profitPanel() const { return panel; }
    ReportWindow* lastReport() const { return reportWindow; }

    void save();
    void openReport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntry();
    QWidget* buildSearch();
    QWidget* buildPanel();
    void criterionChosen();
    void showView(const ExpenseView& view);
    void showRows();
    void showPanel();
    void fillLists();
    void codeEntered();
    void serialLeft();
    Expenses::Entry entry() const;
    void clearEntry();

    Session& session;
    Expenses expenses;
    QLineEdit* serial = nullptr;
    QLineEdit* code = nullptr;
    QLineEdit* expression = nullptr;
    QDateEdit* date = nullptr;
    QLineEdit* details = nullptr;
    QLineEdit* amount = nullptr;
    QPushButton* saveButton = nullptr;
    QButtonGroup* criteria = nullptr;
    QComboBox* heads = nullptr;
    QDateEdit* searchDate = nullptr;
    QComboBox* months = nullptr;
    QComboBox* years = nullptr;
    ReportGrid* grid = nullptr;
    QLabel* total = nullptr;
    QGroupBox* panel = nullptr;
    QLabel* panelHeading = nullptr;
    QLabel* panelCaption = nullptr;
    QLabel* income = nullptr;
    QLabel* spent = nullptr;
    QLabel* net = nullptr;
    QPointer<ReportWindow> reportWindow;
    bool filling = false;
};
