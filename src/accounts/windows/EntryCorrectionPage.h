#pragma once

#include "accounts/AccountEntry.h"
#include "accounts/AccountEntryCorrection.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class Session;

// The tab " Edit Cedit Debit": the heading, the chosen account's entries, the fields of the
// clicked entry, "Save" (its credit and debit) and "Delete". The rules are
// `AccountEntryCorrection`'s; the page remembers which account was chosen last.
class EntryCorrectionPage : public QWidget {
    Q_OBJECT

public:
    explicit EntryCorrectionPage(Session& session, QWidget* parent = nullptr);

    // Lists the account's entries; false when the account has none to correct.
    bool showAccount(AccountEntryCorrection::Side side, long long accno, const QString& name);
    // The tab clicked: the last chosen account again; false when there is none valid.
    bool showLast();

    QString headingText() const;
    QTableWidget* entryGrid() const { return grid; }
    // The entry's boxes: "number", "detail", "current", "credit", "debit", "balance".
    QLineEdit* box(const QString& name) const;
    void chooseRow(int row);
    void save();
    void remove();

private:
    void list();
    const AccountEntryCorrection& correction() const;

    Session& session;
    AccountEntryCorrection customers;
    AccountEntryCorrection parties;
    AccountEntryCorrection::Side side = AccountEntryCorrection::Side::Customer;
    long long accno = 0;
    QString accountName;
    QList<AccountEntry> shown;
    QLabel* heading = nullptr;
    QTableWidget* grid = nullptr;
    QList<QLineEdit*> boxes;
};
