#pragma once

#include <QWidget>

class BalanceSheetPage;
class CustomerPanel;
class EntryCorrectionPage;
class ExpenditurePage;
class PartyPanel;
class QTabWidget;
class Session;

// The credit and debt window ("Credit Debt Information"): the customers' and the parties'
// panels on the first tab, the expenditure, the balance sheet, and the correction of one
// account entry. The pages hold the boxes; the window joins them: "Edit" on a panel opens the
// correction tab, and every tab click lets the balance sheet drop its empty rows.
class CreditDebtWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 2;
    enum Tab { CreditDebtTab, ExpenditureTab, BalanceSheetTab, CorrectionTab };

    CreditDebtWindow(Session& session, int tab, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return pages; }
    CustomerPanel* customerPanel() const { return customers; }
    PartyPanel* partyPanel() const { return parties; }
    ExpenditurePage* expenditurePage() const { return expenditure; }
    BalanceSheetPage* balanceSheetPage() const { return sheet; }
    EntryCorrectionPage* correctionPage() const { return correction; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tabClicked(int index);

    Session& session;
    QTabWidget* pages = nullptr;
    CustomerPanel* customers = nullptr;
    PartyPanel* parties = nullptr;
    ExpenditurePage* expenditure = nullptr;
    BalanceSheetPage* sheet = nullptr;
    EntryCorrectionPage* correction = nullptr;
};
