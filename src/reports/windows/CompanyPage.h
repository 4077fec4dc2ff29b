#pragma once

#include "reports/CompanyRegister.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;

// The "Comp&any" tab: a name filter over the grid of companies, the "Company List" with the
// chosen company's items, and the number and name of a company with "Add &New" and "Delete
// Company". Enter in the number looks the company up; Enter in a name moves to "Add &New".
// The rules are `CompanyRegister`'s.
class CompanyPage : public QWidget {
    Q_OBJECT

public:
    explicit CompanyPage(Session& session, QWidget* parent = nullptr);

    QLineEdit* filterBox() const { return filter; }
    QTableWidget* companyGrid() const { return companiesShown; }
    QComboBox* companyList() const { return list; }
    QTableWidget* itemGrid() const { return itemsShown; }
    QLineEdit* numberBox() const { return number; }
    QLineEdit* nameBox() const { return name; }
    QPushButton* addButton() const { return addNew; }
    QPushButton* deleteButton() const { return remove; }

    void addCompany();
    void deleteCompany();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCompanies();
    void fillList(std::optional<long long> chosen);
    void showItems(long long company);
    void lookUp();
    void refreshAfterChange();
    void selectNumber();

    Session& session;
    CompanyRegister companies;
    QLineEdit* filter = nullptr;
    QTableWidget* companiesShown = nullptr;
    QComboBox* list = nullptr;
    QTableWidget* itemsShown = nullptr;
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* addNew = nullptr;
    QPushButton* remove = nullptr;
};
