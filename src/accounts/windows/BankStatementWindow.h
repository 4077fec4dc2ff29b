#pragma once

#include "accounts/BankStatement.h"
#include "widgets/ReportWindow.h"

#include <QPointer>
#include <QWidget>

class BankEntryPage;
class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QTableWidget;
class Session;

// "Bank Statement": the banks on the left (the chosen bank, its current balance and the bank
// list to keep), the chosen bank's deposits and withdrawals with their entry lines and the
// summary of all banks on the right. BankStatement decides and remembers; this window shows
// it and turns keys into calls.
class BankStatementWindow : public QWidget {
    Q_OBJECT

public:
    explicit BankStatementWindow(Session& session, QWidget* parent = nullptr);

    // The statement "&Print Statement" opened last, while it is open.
    ReportWindow* lastReport() const { return report; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBankFrame();
    QWidget* makeSummaryPage();

    // Shows again everything the logic holds.
    void showAll();
    void showBanks();
    void showMovements();
    void bankChosen(int index);
    void tabChanged(int index);
    void bankCellChanged(int row, int column);
    void removeBank();
    void printStatement();
    void closeWindow();

    BankEntryPage* currentPage() const;
    BankStatement::Kind currentKind() const;
    void lookUp(BankEntryPage* page);
    void checkAmount(BankEntryPage* page);
    void save(BankEntryPage* page);
    void moveTo(BankEntryPage* page, BankStatement::Box box);
    void clearEntry(BankEntryPage* page);
    bool entryKey(BankEntryPage* page, QObject* watched, int key);

    Session& session;
    BankStatement statement;
    QComboBox* bankBox = nullptr;
    QLabel* balanceLabel = nullptr;
    QTableWidget* bankGrid = nullptr;
    QLabel* heading = nullptr;
    QTabWidget* tabs = nullptr;
    BankEntryPage* depositPage = nullptr;
    BankEntryPage* withdrawalPage = nullptr;
    QListWidget* summaryList = nullptr;
    QLabel* totalLabel = nullptr;
    QPointer<ReportWindow> report;
    bool showing = false; // filling the controls: their change signals are not the user's
};
