#pragma once

#include "accounts/PartyAccounts.h"
#include "accounts/windows/AccountPanel.h"

// The parties' panel "TO Pay (Party Payments)": money paid to a party ("Paid") and received
// from one ("Received") saved by "Sa&ve Changes", and a new party with its opening amount
// ("Clear &To Add New", then "A&dd"), through `PartyAccounts`.
class PartyPanel : public AccountPanel {
    Q_OBJECT

public:
    explicit PartyPanel(Session& session, QWidget* parent = nullptr);

    void save() override;
    void clearToAdd();
    void add();

protected:
    AccountList loadAccounts() const override { return parties.load(); }
    QList<AccountRow> findAccounts(const QString& typed) const override {
        return parties.find(typed);
    }
    bool hasEntries(long long accno) const override { return PartyAccounts::hasEntries(accno); }
    void openReport(long long accno, const QString& name) override;
    void foundNone() override;
    void foundOne() override;
    void tookPicked() override;

private:
    void showResult(const AccountSaved& saved);

    PartyAccounts parties;
    QPushButton* addButton = nullptr;
};
