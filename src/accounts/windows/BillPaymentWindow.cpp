/*
 * Shows one pending bill in a fixed-size modal dialog and walks the user through password, amount
 * and submission, leaving every decision to the BillPayment object it owns. The bill fields are
 * read-only and skipped by focus, so only the password box, the submission box and the buttons
 * take part. Enter in those two boxes is caught by the event filter and sent to passwordEntered or
 * amountEntered. "&OK" runs submit, which refreshes the shown bill from the logic after a posted
 * or refused payment.
 */
#include "accounts/windows/BillPaymentWindow.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Rounding.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/MaskCharacterStyle.h"
#include "widgets/SingleDecimalPoint.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read-only and NoFocus together keep these display boxes out of editing and out of the Tab order,
// so focus only moves between the password, the submission and the buttons.
QLineEdit* shownBox(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

// Only key presses count; which key codes are Enter is left to EnterKey.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return EnterKey::is(key);
}

} // namespace

BillPaymentWindow::BillPaymentWindow(Session& session, const PendingBill& bill, QWidget* parent)
    : QDialog(parent), logic(session, bill) {
    setObjectName("BillPaymentWindow");
    setWindowTitle(BillPayment::Title);
    setModal(true);

    accountBox = shownBox(this, "accountNumber");
    nameBox = shownBox(this, "name");
    invoiceBox = shownBox(this, "invoiceNumber");
    billTotalBox = shownBox(this, "billTotal");
    receivedBox = shownBox(this, "received");
    for (QLineEdit* amount : {billTotalBox, receivedBox})
        amount->setAlignment(Qt::AlignRight);
    // Wide enough for thirty 'W' characters, so long names show without scrolling in the
    // fixed-size dialog.
    nameBox->setMinimumWidth(nameBox->fontMetrics().horizontalAdvance(QString(30, 'W')));

    passwordBox = new QLineEdit(this);
    passwordBox->setObjectName("password");
    MaskCharacterStyle::install(passwordBox, '0');
    passwordBox->installEventFilter(this);

    submissionBox = new QLineEdit("0.00", this);
    submissionBox->setObjectName("submission");
    submissionBox->setAlignment(Qt::AlignRight);
    // Stays disabled until passwordEntered accepts the password, so no amount can be typed before
    // that check.
    submissionBox->setEnabled(false);
    KeyFilterEdit::install(submissionBox, KeyFilters::decimal);
    SingleDecimalPoint::install(submissionBox);
    submissionBox->installEventFilter(this);

    okButton = new QPushButton("&OK", this);
    okButton->setObjectName("ok");
    auto* cancelButton = new QPushButton("&Cancel", this);
    cancelButton->setObjectName("cancel");
    connect(okButton, &QPushButton::clicked, this, &BillPaymentWindow::submit);
    connect(cancelButton, &QPushButton::clicked, this, &BillPaymentWindow::reject);

    auto* fields = new QFormLayout;
    fields->addRow("Account No", accountBox);
    fields->addRow("Name", nameBox);
    fields->addRow("Invoice No", invoiceBox);
    fields->addRow("Bill Total", billTotalBox);
    fields->addRow("Received", receivedBox);
    fields->addRow("Pass Word", passwordBox);
    fields->addRow("Current Submission", submissionBox);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog exactly as large as its layout and stops the user resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showBill();
    passwordBox->setFocus();
}

bool BillPaymentWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter in a box is that box's step, never the dialog's default button.
    if (isEnter(event)) {
        if (watched == passwordBox) {
            passwordEntered();
            return true;
        }
        if (watched == submissionBox) {
            amountEntered();
            return true;
        }
    }
    // Every other event, and Enter in any other watched object, goes on unchanged.
    return QDialog::eventFilter(watched, event);
}

void BillPaymentWindow::showBill() {
    const PendingBill& bill = logic.bill();
    accountBox->setText(QString::number(bill.accountNumber));
    nameBox->setText(bill.name);
    invoiceBox->setText(QString::number(bill.invoiceNumber));
    billTotalBox->setText(Rounding::formatted(bill.billTotal, 2));
    receivedBox->setText(Rounding::formatted(bill.received, 2));
}

// Selecting the whole text lets the next keystrokes replace what was rejected instead of adding to
// it.
void BillPaymentWindow::keepCursorIn(QLineEdit* box) {
    box->setFocus();
    box->selectAll();
}

void BillPaymentWindow::passwordEntered() {
    if (!logic.checkPassword(passwordBox->text())) {
        keepCursorIn(passwordBox);
        return;
    }
    // Prefills the box with the outstanding amount from the logic, so the usual full payment needs
    // only another Enter.
    submissionBox->setEnabled(true);
    submissionBox->setText(logic.outstandingText());
    keepCursorIn(submissionBox);
}

void BillPaymentWindow::amountEntered() {
    if (logic.checkAmount(submissionBox->text()))
        okButton->setFocus();
    else
        keepCursorIn(submissionBox);
}

// The dialog never closes here; after a posted payment it is ready for the next one, and only
// "&Cancel" rejects it.
void BillPaymentWindow::submit() {
    switch (logic.submit(submissionBox->text())) {
    case BillPayment::Outcome::Posted:
        // Re-reads the bill from the logic so the received total includes the payment just taken,
        // then resets the amount for another entry.
        showBill();
        submissionBox->setText("0");
        keepCursorIn(submissionBox);
        Q_EMIT paymentPosted();
        return;
    case BillPayment::Outcome::Refused:
        // The bill as the file holds it now, which the refusal measured against.
        showBill();
        keepCursorIn(submissionBox);
        return;
    // The controls keep what the user typed; nothing is refreshed.
    case BillPayment::Outcome::Failed:
    case BillPayment::Outcome::Nothing:
        return;
    }
}
