/*
 * Builds the panel that the credit and debt tabs share and runs its look-ups, browsing and key
 * handling. The panel has six boxes in a fixed order, a bold total, and buttons whose first four
 * captions come from the subclass. The loaded AccountList drives browsing: refresh reads it,
 * browse steps through it, and setBrowsing enables Previous and Next from its position. Enter in
 * the number box runs find, which either hands one account or none to the subclass hooks, or opens
 * the pick view over the panel; a row chosen there returns through picked. An event filter on
 * every box moves Enter, Up and Down along the box order, and mouse movement resets the session's
 * idle counter.
 */
#include "accounts/windows/AccountPanel.h"

#include "accounts/AccountPostingRows.h"
#include "accounts/windows/AccountPickView.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Rounds to a whole number and prints it with no decimals. std::round rounds halves away from
// zero, so 1234.5 gives "1235" and -2.5 gives "-3".
QString shownWhole(double value) {
    return QString::number(std::round(value), 'f', 0);
}

} // namespace

AccountPanel::AccountPanel(Session& session, const Captions& captions, bool withAddress,
                           QWidget* parent)
    : QGroupBox(captions.title, parent), session(session) {
    // The mouse over a panel is the shop keeper at work: the idle counter starts again.
    setMouseTracking(true);
    auto* column = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    // Each pair is a caption and an object name; box() searches by those names. The order of this
    // list is the order of `made`, whose indexes 0 to 5 are assigned to the fields below, so
    // reordering the list reassigns the fields.
    const QList<std::pair<QString, QString>> named{{"Acc Number", "number"},
                                                   {"Name", "name"},
                                                   {captions.detail, "detail"},
                                                   {"Amount", "amount"},
                                                   {captions.firstMoney, "firstMoney"},
                                                   {captions.secondMoney, "secondMoney"}};
    QList<QLineEdit*> made;
    for (int i = 0; i < named.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(named[i].second);
        auto* label = new QLabel(named[i].first, this);
        label->setBuddy(edit);
        form->addWidget(label, i, 0);
        form->addWidget(edit, i, 1);
        // Every box goes through this panel's eventFilter, which handles Enter, Up and Down and
        // selects the detail's text when it gets the focus.
        edit->installEventFilter(this);
        made << edit;
    }
    number = made[0];
    name = made[1];
    detail = made[2];
    amount = made[3];
    firstMoney = made[4];
    secondMoney = made[5];
    clearDetail();
    // The amount box shows the balance and takes no typing; the signed-decimal filter still
    // governs what can be put into it.
    amount->setReadOnly(true);
    KeyFilterEdit::install(amount, KeyFilters::signedDecimal);
    KeyFilterEdit::install(firstMoney, KeyFilters::checkedNumber);
    column->addLayout(form);

    auto* totalRow = new QHBoxLayout;
    totalRow->addWidget(new QLabel(captions.total, this));
    total = new QLabel(this);
    total->setObjectName("total");
    QFont bold = total->font();
    bold.setBold(true);
    total->setFont(bold);
    totalRow->addWidget(total, 1);
    column->addLayout(totalRow);

    auto* commands = new QGridLayout;
    QList<QPushButton*> buttons;
    // Buttons sit in the first row in caption order. The captions list needs at least four
    // entries, because buttons[0] to buttons[3] are taken below as previous, next, save and
    // refresh.
    for (const QString& caption : captions.buttons) {
        buttons << new QPushButton(caption, this);
        commands->addWidget(buttons.last(), 0, int(buttons.size()) - 1);
    }
    previousButton = buttons[0];
    nextButton = buttons[1];
    saveButton = buttons[2];
    refreshButton = buttons[3];
    auto* editButton = new QPushButton("Edit", this);
    auto* reportButton = new QPushButton(captions.report, this);
    commands->addWidget(editButton, 1, 0);
    commands->addWidget(reportButton, 1, 1);
    // A subclass puts its own commands here; the row spans columns 2 and 3 beside Edit and Report,
    // and has no margins so those buttons line up.
    extraRow = new QWidget(this);
    new QHBoxLayout(extraRow);
    extraRow->layout()->setContentsMargins(0, 0, 0, 0);
    commands->addWidget(extraRow, 1, 2, 1, 2);
    column->addLayout(commands);
    column->addStretch(1);

    connect(previousButton, &QPushButton::clicked, this, [this] { browse(false); });
    connect(nextButton, &QPushButton::clicked, this, [this] { browse(true); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(); });
    // Edit and Report act only when the subclass reports entries for the shown number; shownNumber
    // gives 0 for an empty box.
    connect(editButton, &QPushButton::clicked, this, [this] {
        if (hasEntries(shownNumber()))
            Q_EMIT editRequested(shownNumber(), name->text());
    });
    connect(reportButton, &QPushButton::clicked, this, [this] {
        if (hasEntries(shownNumber()))
            openReport(shownNumber(), name->text());
    });

    // The pick view is a child of this panel and stays hidden until find opens it; Esc in it puts
    // the focus back on the number box.
    pick = new AccountPickView(withAddress, this);
    connect(pick, &AccountPickView::chosen, this, [this](const AccountRow& row) { picked(row); });
    connect(pick, &AccountPickView::cancelled, this, [this] { number->setFocus(); });
}

QList<QLineEdit*> AccountPanel::boxes() const {
    return {number, name, detail, amount, firstMoney, secondMoney};
}

// Looks for a box by object name and returns nullptr when no box has that name.
QLineEdit* AccountPanel::box(const QString& boxName) const {
    for (QLineEdit* edit : boxes())
        if (edit->objectName() == boxName)
            return edit;
    return nullptr;
}

// Returns the first child button whose caption matches exactly, or nullptr when none does.
QPushButton* AccountPanel::button(const QString& caption) const {
    for (QPushButton* found : findChildren<QPushButton*>())
        if (found->text() == caption)
            return found;
    return nullptr;
}

QString AccountPanel::totalText() const {
    return total->text();
}

void AccountPanel::focusMoney() {
    firstMoney->setFocus();
    firstMoney->selectAll();
}

void AccountPanel::focusFirst() {
    number->setFocus();
}

// toLongLong yields 0 for empty or non-numeric text, so "12a" gives 0.
long long AccountPanel::shownNumber() const {
    return number->text().trimmed().toLongLong();
}

// If reading fails, the list is emptied: the total then shows an empty list's total, no account is
// shown, and both browse buttons follow the empty list.
void AccountPanel::refresh() {
    try {
        accounts = loadAccounts();
    } catch (const SqlError& error) {
        // The panel stays usable: the accounts can still be found by number or name.
        notRead(error);
        accounts = {};
    }
    showTotal(accounts.total());
    if (!accounts.isEmpty())
        showAccount(accounts.current(), false);
    setBrowsing();
}

void AccountPanel::notRead(const SqlError& error) {
    // The message gives the failure's cause and the database location.
    session.prompter().inform(QString("The accounts could not be read: %1 (%2).")
                                  .arg(FailureCause::of(error), Database(session).where()),
                              "Credit Debt Information", Prompter::Icon::Critical);
}

void AccountPanel::setBrowsing() {
    previousButton->setEnabled(accounts.canGoBack());
    nextButton->setEnabled(accounts.canGoOn());
}

// Steps the list one account back or forward, shows that account's balance rounded to a whole
// number, and then re-enables the browse buttons for the new position.
void AccountPanel::browse(bool forward) {
    if (forward)
        accounts.next();
    else
        accounts.back();
    if (!accounts.isEmpty())
        showAccount(accounts.current(), true);
    setBrowsing();
}

void AccountPanel::clearDetail() {
    detail->setText(AccountPostingRows::StartingDetail);
}

void AccountPanel::showAccount(const AccountRow& row, bool whole) {
    clearDetail();
    number->setText(QString::number(row.accno));
    name->setText(row.name);
    // With whole set, a balance of 1234.567 shows as "1235"; without it, the same balance shows as
    // "1234.57".
    amount->setText(whole ? shownWhole(row.balance) : QString::number(row.balance, 'f', 2));
}

void AccountPanel::showTotal(double value) {
    // The unrounded value is kept for subclasses; only the label shows it rounded.
    shownTotal = value;
    total->setText(shownWhole(value));
}

// A read failure shows the message and leaves the boxes as they were.
void AccountPanel::find() {
    QList<AccountRow> found;
    try {
        found = findAccounts(number->text().trimmed());
    } catch (const SqlError& error) {
        notRead(error);
        return;
    }
    if (found.isEmpty()) {
        foundNone();
    } else if (found.size() == 1) {
        showAccount(found.first(), true);
        foundOne();
    } else {
        // Over the panel, below the number box.
        pick->setGeometry(0, number->geometry().bottom() + 2, width(), pick->height());
        pick->open(found);
        pick->setGeometry(0, number->geometry().bottom() + 2, width(), pick->height());
    }
}

void AccountPanel::picked(const AccountRow& row) {
    showAccount(row, true);
    tookPicked();
}

void AccountPanel::showSaved(const AccountSaved& saved) {
    // When nothing was saved, the boxes keep what was typed; only the focus moves.
    if (saved.saved) {
        name->setText(saved.name);
        amount->setText(shownWhole(saved.balance));
        firstMoney->clear();
        secondMoney->clear();
        clearDetail();
    }
    focusBox(saved.focus);
}

void AccountPanel::focusBox(AccountSaved::Box focus) {
    switch (focus) {
    case AccountSaved::Box::Number:
        number->setFocus();
        break;
    case AccountSaved::Box::Name:
        name->setFocus();
        break;
    case AccountSaved::Box::Amount:
        amount->setFocus();
        break;
    case AccountSaved::Box::FirstMoney:
        firstMoney->setFocus();
        firstMoney->selectAll();
        break;
    case AccountSaved::Box::SecondMoney:
        secondMoney->setFocus();
        secondMoney->selectAll();
        break;
    // Add and None leave the focus where it is.
    case AccountSaved::Box::Add:
    case AccountSaved::Box::None:
        break;
    }
}

void AccountPanel::mouseMoveEvent(QMouseEvent* event) {
    session.resetIdle();
    QGroupBox::mouseMoveEvent(event);
}

bool AccountPanel::eventFilter(QObject* watched, QEvent* event) {
    // The cursor landing in the detail selects it, so what is typed replaces it; a click
    // places the cursor where it is clicked.
    if (watched == detail && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason)
        detail->selectAll();
    // Anything that is not a key press, or a key in a widget outside the six boxes, goes to the
    // default handling.
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QList<QLineEdit*> order = boxes();
    const auto at = order.indexOf(qobject_cast<QLineEdit*>(watched));
    // Alt and Ctrl combinations pass through, so the window's accelerators still reach their
    // targets from inside a box.
    if (at < 0 || key->modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return QGroupBox::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in an empty number box does nothing, but the key is still consumed.
        if (watched == number) {
            if (!number->text().trimmed().isEmpty())
                find();
        } else if ((watched == name || watched == detail) && number->text().trimmed().isEmpty()) {
            // Name and detail belong to an account: nothing moves before it is named.
        } else if (at + 1 < order.size()) {
            order[at + 1]->setFocus();
        } else {
            saveButton->setFocus();
        }
        return true;
    case Qt::Key_Down:
        // Down from the last box signals the owner to move the focus out of the panel.
        if (at + 1 < order.size())
            order[at + 1]->setFocus();
        else
            Q_EMIT leftDownward();
        return true;
    case Qt::Key_Up:
        // Up in the first box is consumed and does nothing.
        if (at > 0)
            order[at - 1]->setFocus();
        return true;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
}
