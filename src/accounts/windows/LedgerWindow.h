#pragma once

#include "accounts/Ledger.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class ReportGrid;
class Session;

// The ledger window: the code, its name and the period over three books of inner tabs, a grid
// with its total line, or a book's net-position panel. `Ledger` looks up, reads and decides;
// this window holds the controls and turns keys into calls on it.
class LedgerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 15;

    explicit LedgerWindow(Session& session, QWidget* parent = nullptr);

    const Ledger& ledger() const { return logic; }
    // The party statement "Show Details" opened last; null once it closed.
    ReportWindow* lastReport() const { return reportWindow; }

Q_SIGNALS:
    // "&Exit": the window is closing, and the invoice sheet may come back to the front.
    void exitChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildPanel();
    bool codeKey(int key);
    void lookUp();
    void showPickList();
    void accept();
    void bookChosen(int index);
    void pageChosen(int index);
    void find();
    void showPage(Ledger::Page page);
    void showPanel(const LedgerNetPosition& position);
    void datesChanged();
    void showDetails();
    void exit();

    Session& session;
    Ledger logic;
    QLineEdit* code = nullptr;
    QLabel* nameLine = nullptr;
    QDateEdit* from = nullptr;
    QDateEdit* to = nullptr;
    QPushButton* findButton = nullptr;
    QTableWidget* picks = nullptr;
    QTabBar* books = nullptr;
    QTabBar* pages = nullptr;
    QStackedWidget* views = nullptr;
    ReportGrid* grid = nullptr;
    QLabel* totalLine = nullptr;
    QLabel* panelNameCaption = nullptr;
    QLabel* panelName = nullptr;
    QList<QLabel*> figureCaptions;
    QList<QLabel*> figureTexts;
    QPushButton* detailsButton = nullptr;
    QPushButton* exitButton = nullptr;
    QPointer<ReportWindow> reportWindow;
    bool quiet = false; // tabs and dates being set from the logic, not chosen
};
