#pragma once

#include <QWidget>

class CompanyPage;
class DailyReportSalePage;
class QTabWidget;
class Session;
class YearChartPage;

// The daily report window ("Daily Report"): the year chart ("&Profit Details"), the day's and
// a period's sale printouts ("&Daily Sa&le") and the companies ("Comp&any"); "&Exit" closes
// it. The chart is drawn again each time the window becomes active.
class DailyReportWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 5;
    static constexpr const char* Title = "Daily Report";
    enum Tab { ProfitTab, SaleTab, CompanyTab };

    explicit DailyReportWindow(Session& session, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return pages; }
    YearChartPage* profitPage() const { return profit; }
    DailyReportSalePage* salePage() const { return sale; }
    CompanyPage* companyPage() const { return companiesTab; }

Q_SIGNALS:
    // "Show Year &Report": the main window opens the year report by the rules of its menu item.
    void yearReportChosen();
    // The first click on the sale tab after opening: the daily sale statements window is
    // wanted beside it.
    void statementsWindowWanted();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void addTabs();
    void tabClicked(int index);
    void activated();

    Session& session;
    QTabWidget* pages = nullptr;
    YearChartPage* profit = nullptr;
    DailyReportSalePage* sale = nullptr;
    CompanyPage* companiesTab = nullptr;
    bool saleTabVisited = false;
    bool followsFrame = false;
};
