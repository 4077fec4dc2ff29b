#pragma once

#include "stock/DoctorList.h"
#include "stock/NumberIssue.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class Session;

// "Number Issue": the doctors on the left (a list to choose from and a grid to keep them),
// on the right the issue tab (a day, the number, its details, status and amount) and the
// criteria tab (today, a day or a period), the chosen doctor's numbers below with their sum
// and "&Print". Enter and the arrow keys move along the issue boxes. The rules are
// `NumberIssue`'s and `DoctorList`'s; the window holds the controls.
class NumberIssueWindow : public QWidget {
    Q_OBJECT

public:
    enum DoctorColumn { NumberColumn, NameColumn };
    enum Tab { IssueTab, CriteriaTab };

    explicit NumberIssueWindow(Session& session, QWidget* parent = nullptr);

    QComboBox* doctorList() const { return doctors; }
    QTableWidget* doctorGrid() const { return doctorTable; }
    QTabWidget* tabs() const { return tabWidget; }
    QDateEdit* issueDate() const { return issueDay; }
    QLineEdit* numberBox() const { return number; }
    QLineEdit* detailsBox() const { return details; }
    QComboBox* statusList() const { return status; }
    QLineEdit* amountBox() const { return amount; }
    QTableWidget* numberGrid() const { return numbers; }
    QLabel* sumLabel() const { return sum; }
    QLabel* doctorHeading() const { return heading; }

    void setPagePrinter(PagePrinter* printer) { issue.setPagePrinter(printer); }

    void save();
    void lookUp();
    void showNumbers();
    void print();
    void removeDoctor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildDoctors();
    QWidget* buildIssueTab();
    QWidget* buildCriteriaTab();
    void showDoctors();
    void doctorChosen();
    void doctorCellChanged(int row, int column);
    void tabChosen(int index);
    void showNextFree();
    void moveAlong(QWidget* from, int step);
    std::optional<long long> chosenDoctor() const;
    NumberIssuePeriod period() const;

    Session& session;
    NumberIssue issue;
    DoctorList doctorRules;
    QList<DoctorEntry> shownDoctors;
    bool showing = false;
    bool numberShown = false; // the number box's row was shown by Enter

    QComboBox* doctors = nullptr;
    QTableWidget* doctorTable = nullptr;
    QTabWidget* tabWidget = nullptr;
    QDateEdit* issueDay = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* details = nullptr;
    QComboBox* status = nullptr;
    QLineEdit* amount = nullptr;
    QPushButton* saveButton = nullptr;
    QRadioButton* today = nullptr;
    QRadioButton* dateWise = nullptr;
    QRadioButton* fromTo = nullptr;
    QDateEdit* criteriaDay = nullptr;
    QDateEdit* criteriaFrom = nullptr;
    QDateEdit* criteriaTo = nullptr;
    QLabel* heading = nullptr;
    QTableWidget* numbers = nullptr;
    QLabel* sum = nullptr;
};
