#pragma once

#include "accounts/CustomerAccounts.h"
#include "accounts/windows/AccountPanel.h"

// The customers' panel "TO Receive": money received from a customer ("Received") and lent to
// one ("Credit"), saved by "&Save Changes" through `CustomerAccounts`.
class CustomerPanel : public AccountPanel {
    Q_OBJECT

public:
    explicit CustomerPanel(Session& session, QWidget* parent = nullptr);

    QString dateText() const;
    void save() override;

protected:
    AccountList loadAccounts() const override { return customers.load(); }
    QList<AccountRow> findAccounts(const QString& typed) const override {
        return customers.find(typed);
    }
    bool hasEntries(long long accno) const override { return CustomerAccounts::hasEntries(accno); }
    void openReport(long long accno, const QString& name) override;
    void foundNone() override;
    void foundOne() override;
    void tookPicked() override { foundOne(); }

private:
    CustomerAccounts customers;
    QLabel* date = nullptr;
};
