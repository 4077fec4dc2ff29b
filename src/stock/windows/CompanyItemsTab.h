#pragma once

#include "data/GridContent.h"
#include "stock/CompanyItems.h"

#include <QWidget>

class PagedGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class Session;

// The stock change window's "Company I&tems" tab: a company's items (all for 1000) narrowed
// by the first letters of a name, a page at a time however many the shop holds; a
// double-click lets the list take changes, each typed cell stored into its item
// (CompanyItems), and "&Print" prints the items listed.
class CompanyItemsTab : public QWidget {
    Q_OBJECT

public:
    CompanyItemsTab(Session& session, QWidget* parent);

    QLineEdit* companyBox() const { return listCompany; }
    QLineEdit* searchBox() const { return search; }
    QTableWidget* itemGrid() const { return grid; }
    QPushButton* printButton() const { return printItems; }
    bool listEditing() const { return gridEditing; }
    void setPagePrinter(PagePrinter* printer) { companyItems.setPagePrinter(printer); }

    // The company named and its items shown from the first.
    void showCompany();
    void showItems();
    // A double-click on the list switches its editing on or off.
    void toggleListEditing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    long long company() const;
    GridContent readPage(long long company, const QString& typed, int offset);
    void writeRows(const GridContent& page, bool fresh);
    void itemEdited(int row, int column);

    Session& session;
    CompanyItems companyItems;
    QLineEdit* listCompany = nullptr;
    QLabel* listCompanyName = nullptr;
    QLineEdit* search = nullptr;
    QTableWidget* grid = nullptr;
    PagedGrid* pages = nullptr;
    QPushButton* printItems = nullptr;
    bool gridEditing = false;
    bool filling = false;
};
