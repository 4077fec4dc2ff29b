#pragma once

#include "accounts/BillPayment.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class Session;

// "Customer Payments": a fixed modal dialog over one pending bill. Enter in "Pass Word" opens
// "Current Submission" with the open amount, Enter there moves to "&OK", "&OK" takes the
// payment and stays open for another. BillPayment decides; this holds the controls.
class BillPaymentWindow : public QDialog {
    Q_OBJECT

public:
    BillPaymentWindow(Session& session, const PendingBill& bill, QWidget* parent = nullptr);

    const BillPayment& payment() const { return logic; }

Q_SIGNALS:
    // After each payment taken, so the bills list shows it.
    void paymentPosted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void passwordEntered();
    void amountEntered();
    void submit();
    void showBill();
    void keepCursorIn(QLineEdit* box);

    BillPayment logic;
    QLineEdit* accountBox = nullptr;
    QLineEdit* nameBox = nullptr;
    QLineEdit* invoiceBox = nullptr;
    QLineEdit* billTotalBox = nullptr;
    QLineEdit* receivedBox = nullptr;
    QLineEdit* passwordBox = nullptr;
    QLineEdit* submissionBox = nullptr;
    QPushButton* okButton = nullptr;
};
