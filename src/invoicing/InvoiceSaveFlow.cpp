/*
 * Carries out the sheet's save keys. A save first looks for an earlier save whose answer was lost.
 * A return invoice then goes through its own confirm-and-post path. Any other invoice has its loss
 * confirmed, an empty draft refused and every payment question asked before the draft and payment
 * go to InvoicePosting. A result that went through is shown on the sheet by showSaved or
 * showReturned, which end by printing, by waiting in the recovery box for a credit payment, or by
 * showing the posted payment. postRecovery posts the recovery box's amount later through the same
 * customer questions and showPayment, and every failure reaches the shop keeper as a critical
 * message through sayFailure.
 */
#include "invoicing/InvoiceSaveFlow.h"

#include "base/Prompter.h"
#include "base/Rounding.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "invoicing/InvoicePrintout.h"
#include "invoicing/InvoiceSheet.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterPorts.h"

// The factory builds the session's printer ports each time it is called, and it captures the
// session by reference, so the session must outlive this flow.
InvoiceSaveFlow::InvoiceSaveFlow(Session& session)
    : InvoiceSaveFlow(session, [&session] { return PrinterPorts::forSession(session); }) {}

InvoiceSaveFlow::InvoiceSaveFlow(Session& session, PortFactory ports)
    : session(session), posting(session), ports(std::move(ports)) {}

bool InvoiceSaveFlow::save(InvoiceSheet& sheet, bool print) {
    // A value here means showEarlier has already answered this press (true after showing a save
    // that took, false when the server still cannot tell); nullopt lets the sheet's own save go
    // on.
    if (const std::optional<bool> shown = showEarlier(sheet, print))
        return *shown;
    // Return invoices skip the loss, empty-lines and payment checks below and rely on saveReturn's
    // own Yes/No question.
    if (sheet.returnInvoice())
        return saveReturn(sheet, print);
    // An amended invoice may have been moved to another customer.
    if (sheet.loadedInvoice().active)
        sheet.adoptTypedAccount();
    if (!sheet.confirmLoss())
        return false;
    // The draft is taken once, after the account is adopted, so the empty check, the payment
    // questions, the posting and showSaved all work on the same snapshot.
    const InvoiceDraft draft = sheet.draft();
    if (draft.lines.isEmpty()) {
        session.prompter().message(InvoicePosting::noLinesText(), InvoicePosting::noLinesTitle(),
                                   Prompter::Icon::None, Prompter::Buttons::Ok);
        return false;
    }
    // Every question before the first write, so that no answer leaves half a save.
    std::optional<PaymentChoice> payment;
    // A SqlError thrown while the payment questions run is reported as the invoice not being
    // saved; nothing has been written at that point.
    try {
        payment = askPayment(draft);
    } catch (const SqlError& error) {
        sayFailure(
            InvoiceSaved::failed(FailureCause::notSaved("The invoice", Database(session), error)));
        return false;
    }
    // nullopt means an answer, such as an empty customer name, abandoned the save.
    if (!payment)
        return false;
    // The one write on this path; when saved is false, the result carries the failure text that
    // sayFailure shows.
    const InvoiceSaved result = posting.save(draft, *payment);
    if (!result.saved) {
        sayFailure(result);
        return false;
    }
    return showSaved(sheet, draft, *payment, result, print);
}

std::optional<bool> InvoiceSaveFlow::showEarlier(InvoiceSheet& sheet, bool print) {
    // None and DidNotTake let the save proceed; CannotTell reports the unanswered text and ends
    // the press with false, so nothing is posted this time.
    switch (posting.lookForEarlier()) {
    case InvoicePosting::Earlier::None:
    case InvoicePosting::Earlier::DidNotTake:
        return std::nullopt;
    case InvoicePosting::Earlier::CannotTell:
        sayFailure(InvoiceSaved::failed(posting.unansweredText()));
        return false;
    case InvoicePosting::Earlier::Took:
        break;
    }
    // Another invoice on the sheet now is saved after the one that took.
    const bool same = posting.earlierWasOf(sheet.draft());
    const InvoicePosting::EarlierSave earlier = posting.takeEarlier();
    session.prompter().inform(
        UnansweredSave<InvoicePosting::EarlierSave>::tookText(
            earlier.what + " No " + QString::number(earlier.result.number), same),
        "Saved");
    if (!same)
        return std::nullopt;
    // The earlier draft's return flag picks the display, because a return has no payment step.
    if (earlier.draft.returnInvoice)
        return showReturned(sheet, earlier.result, print);
    return showSaved(sheet, earlier.draft, earlier.payment, earlier.result, print);
}

bool InvoiceSaveFlow::showSaved(InvoiceSheet& sheet, const InvoiceDraft& draft,
                                const PaymentChoice& payment, const InvoiceSaved& result,
                                bool print) {
    sheet.setInvoiceNumber(result.number);
    showDayFigures(sheet, result);
    sheet.markSaved();
    sheet.forgetSavedLines();
    // The request is stored on the sheet so that showPayment can still print after a later payment
    // post.
    sheet.setPrintRequested(print);
    // Counter sales and full payments leave nothing to collect, so they print at once when asked
    // and end the press.
    if (draft.counterSale() || payment.kind == PaymentChoice::Kind::PaidInFull) {
        if (print)
            this->print(sheet);
        return true;
    }
    // On credit, the sheet waits for "Save This" with the recovery box focused and its text
    // selected, and printing waits until showPayment.
    if (payment.kind == PaymentChoice::Kind::OnCredit) {
        // The books show the bill unpaid; "Save This" records what was received.
        sheet.setPaymentPending(true);
        // An amended bill keeps what was received for it: the box shows it until changed.
        if (!draft.amends())
            sheet.setRecoveryText({});
        sheet.setFocus(SheetBox::Recovery, true);
        return true;
    }
    // A payment with an amount received shows it in the recovery box, with 0 written as "0" rather
    // than through the two-decimal format, and is then shown as posted.
    sheet.setRecoveryText(payment.received == 0 ? QString("0")
                                                : Rounding::formatted(payment.received, 2));
    sheet.enterRecovery();
    showPayment(sheet, result, payment.customer);
    return true;
}

std::optional<PaymentChoice> InvoiceSaveFlow::askPayment(const InvoiceDraft& draft) {
    // A counter sale never asks anything and is always paid in full.
    if (draft.counterSale())
        return PaymentChoice::paidInFull();
    const InvoicePosting::AccountsMode mode = posting.accountsMode();
    // The Yes/No question preselects No, so just confirming it keeps the bill paid in full.
    if (mode == InvoicePosting::AccountsMode::OnPermission) {
        const bool onCredit =
            session.prompter().message("Is the bill in Credit?", "Use RECOVERY SECTION",
                                       Prompter::Icon::None, Prompter::Buttons::YesNo,
                                       Prompter::Answer::No) == Prompter::Answer::Yes;
        return onCredit ? PaymentChoice::onCredit() : PaymentChoice::paidInFull();
    }
    // In the other modes, an account without a customer row may need one created first; an
    // abandoned creation abandons the whole save.
    const std::optional<PaymentChoice::NewCustomer> customer = askNewCustomer(draft.account);
    if (!customer)
        return std::nullopt;
    // AlwaysOnCredit records nothing received; otherwise the whole bill counts as received.
    const double received =
        mode == InvoicePosting::AccountsMode::AlwaysOnCredit ? 0.0 : draft.bill();
    return PaymentChoice::receiving(received, *customer);
}

std::optional<PaymentChoice::NewCustomer> InvoiceSaveFlow::askNewCustomer(long long accno) {
    PaymentChoice::NewCustomer customer;
    // A known account returns the default answer with create left false; declining the creation
    // below also returns it that way, so the save still goes on without a new customer row.
    if (posting.hasCustomer(accno))
        return customer;
    Prompter& prompter = session.prompter();
    customer.create = prompter.message("Customer with Acc Number " + QString::number(accno) +
                                           " does not exists. Do you want to crearte it?",
                                       "Wrong Acc No", Prompter::Icon::None,
                                       Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
    if (!customer.create)
        return customer;
    // answer treats a cancelled input and an empty one alike as abandoning the questions.
    const auto answer = [&](const QString& prompt, const QString& title,
                            const QString& initial) -> std::optional<QString> {
        std::optional<QString> typed = prompter.input(prompt, title, initial, false);
        if (!typed || typed->isEmpty())
            return std::nullopt;
        return typed;
    };
    // The three questions come in order and the first empty answer stops the rest; the name starts
    // blank, while the address and the city start with a placeholder text.
    const std::optional<QString> name = answer("Enter the name of the customer", "Name ?", {});
    if (!name)
        return std::nullopt;
    const std::optional<QString> address =
        answer("Enter the Address of the customer", "Address ?", "XXXXXXXXX");
    if (!address)
        return std::nullopt;
    const std::optional<QString> city =
        answer("Enter the city of the customer", "City ?", "XXXXXXXXX");
    if (!city)
        return std::nullopt;
    // The fields are filled only after all three answers are in, so no partly filled customer is
    // returned.
    customer.name = *name;
    customer.address = *address;
    customer.city = *city;
    return customer;
}

bool InvoiceSaveFlow::saveReturn(InvoiceSheet& sheet, bool print) {
    // Only an explicit Yes goes on; any other answer writes nothing.
    if (session.prompter().message("Do you want to return the  invoice?", "Return Invoice",
                                   Prompter::Icon::None,
                                   Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return false;
    const InvoiceSaved result = posting.saveReturn(sheet.draft());
    if (!result.saved) {
        sayFailure(result);
        return false;
    }
    return showReturned(sheet, result, print);
}

bool InvoiceSaveFlow::showReturned(InvoiceSheet& sheet, const InvoiceSaved& result, bool print) {
    // A return has no payment step, so the sheet is marked saved and printed straight away when
    // asked.
    showDayFigures(sheet, result);
    sheet.setInvoiceNumber(result.number);
    sheet.markSaved();
    session.prompter().message("Invoice Returned", "Return", Prompter::Icon::None,
                               Prompter::Buttons::Ok);
    if (print)
        this->print(sheet);
    return true;
}

void InvoiceSaveFlow::postRecovery(InvoiceSheet& sheet) {
    // The sheet has said why when it is a counter sale or not saved.
    if (sheet.counterSale() || !sheet.saved())
        return;
    std::optional<PaymentChoice::NewCustomer> customer;
    try {
        // A SqlError here has the same treatment as in save, worded for the payment.
        customer = askNewCustomer(sheet.accountNumber());
    } catch (const SqlError& error) {
        sayFailure(
            InvoiceSaved::failed(FailureCause::notSaved("The payment", Database(session), error)));
        return;
    }
    if (!customer)
        return;
    // The amount comes from the recovery box's text as typed, read by TypedNumber::valueOf.
    const PaymentChoice payment =
        PaymentChoice::receiving(TypedNumber::valueOf(sheet.text(SheetBox::Recovery)), *customer);
    const InvoiceSaved result = posting.postPayment(sheet.draft(), payment);
    if (!result.saved) {
        sayFailure(result);
        return;
    }
    showPayment(sheet, result, *customer);
}

void InvoiceSaveFlow::showDayFigures(InvoiceSheet& sheet, const InvoiceSaved& result) const {
    // Only the figures the result carries overwrite the sheet's; an absent value leaves the
    // sheet's figure unchanged.
    if (result.localSale)
        sheet.setLocalSale(*result.localSale);
    if (result.dayProfit)
        sheet.setDayProfit(*result.dayProfit);
}

void InvoiceSaveFlow::showPayment(InvoiceSheet& sheet, const InvoiceSaved& result,
                                  const PaymentChoice::NewCustomer& customer) {
    // A result without a new balance shows 0.
    const double balance = result.newBalance.value_or(0);
    // A customer created during the posting appears on the sheet with the sheet's account number,
    // the typed name and address, and the new balance.
    if (customer.create) {
        sheet.setText(SheetBox::CustomerName, customer.name);
        sheet.setCustomer({sheet.accountNumber(), customer.name, customer.address, balance});
    }
    if (result.customerKnown)
        sheet.setPreviousBalance("New Balance =", balance);
    // These steps close the payment step, then print if the earlier save asked for it and
    // otherwise return the cursor to the code box.
    sheet.setSaveThisEnabled(false);
    sheet.setPaymentPending(false);
    sheet.setRecoveryText("Recovery");
    if (sheet.printRequested())
        print(sheet);
    else
        sheet.setFocus(SheetBox::Code);
}

void InvoiceSaveFlow::print(InvoiceSheet& sheet) {
    // A fresh printout is built on each call from the flow's ports, report printer, page printer
    // and text writer; the report and page printers may be null.
    InvoicePrintout printout(session, ports, reports, pages);
    printout.setTextWriter(textWriter);
    // Direct printing answers the print request; a report view leaves it for the next.
    if (printout.directPrinting())
        sheet.setPrintRequested(false);
    printout.print(sheet.invoiceNumber(), sheet.saved());
}

void InvoiceSaveFlow::sayFailure(const InvoiceSaved& result) const {
    session.prompter().message(result.failure, InvoicePosting::errorTitle(),
                               Prompter::Icon::Critical, Prompter::Buttons::Ok);
}
