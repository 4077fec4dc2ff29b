#pragma once

#include "accounts/AccountList.h"
#include "accounts/AccountSaved.h"

#include <QGroupBox>
#include <QPointer>

class AccountPickView;
class QLabel;
class QLineEdit;
class QPushButton;
class ReportWindow;
class Session;
class SqlError;

// What the two panels of credit and debt share: the six boxes (number, name, detail, the
// balance, and two money boxes), Enter moving on and Up/Down between the boxes, the pick list
// over the panel, browsing the accounts loaded with Previous and Next, the total and Refresh.
// The customers' and the parties' panels supply the rules.
class AccountPanel : public QGroupBox {
    Q_OBJECT

public:
    // The boxes by name: "number", "name", "detail", "amount", and the two money boxes.
    QLineEdit* box(const QString& name) const;
    QPushButton* button(const QString& caption) const;
    AccountPickView* pickList() const { return pick; }
    QString totalText() const;
    ReportWindow* lastReport() const { return reportWindow; }

    // Reads the accounts again and shows the first with two decimals.
    void refresh();
    // The box that Alt+K or Alt+M reaches: the first money box.
    void focusMoney();
    void focusFirst();

Q_SIGNALS:
    // "Edit": the correction tab is to show this account.
    void editRequested(long long accno, const QString& name);
    // Down from the last box.
    void leftDownward();

protected:
    struct Captions {
        QString title;
        QString detail;
        QString firstMoney;
        QString secondMoney;
        QString total;
        QStringList buttons; // previous, next, save, refresh
        QString report;
    };
    AccountPanel(Session& session, const Captions& captions, bool withAddress, QWidget* parent);

    virtual AccountList loadAccounts() const = 0;
    virtual QList<AccountRow> findAccounts(const QString& typed) const = 0;
    virtual bool hasEntries(long long accno) const = 0;
    virtual void save() = 0;
    virtual void openReport(long long accno, const QString& name) = 0;
    // What the panel does after a look-up found nothing, or one account.
    virtual void foundNone() = 0;
    virtual void foundOne() = 0;
    virtual void tookPicked() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void find();
    // Shows an account; its detail box starts afresh, nothing carried over from the last.
    void showAccount(const AccountRow& row, bool wholeNumber);
    void clearDetail();
    void showTotal(double total);
    void showSaved(const AccountSaved& saved);
    void focusBox(AccountSaved::Box box);
    long long shownNumber() const;
    void setBrowsing();

    Session& session;
    QLineEdit* number = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* detail = nullptr;
    QLineEdit* amount = nullptr;
    QLineEdit* firstMoney = nullptr;
    QLineEdit* secondMoney = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* nextButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* refreshButton = nullptr;
    QWidget* extraRow = nullptr; // where a panel puts its own commands
    QLabel* total = nullptr;
    AccountPickView* pick = nullptr;
    AccountList accounts;
    double shownTotal = 0;
    QPointer<ReportWindow> reportWindow;

private:
    QList<QLineEdit*> boxes() const;
    void picked(const AccountRow& row);
    void browse(bool forward);
    void notRead(const SqlError& error);
};
