/*
 * The codes tab of the stock change window renames an item code or a company code in two steps
 * each and shows the stock counters. Enter in a code box runs a CodeRenumbering check, which
 * either fills the name box and moves the focus on, or shows its refusal. A check that passes on a
 * new code enables that row's Save button. A save disables the button again, then shows a refusal
 * or emits renumbered. The checks and the counters run through StockChangeControls::guarded.
 */
#include "stock/windows/CodeChangesTab.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "stock/windows/StockChangeControls.h"
#include "widgets/KeyFilterEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CodeChangesTab::CodeChangesTab(Session& session, QWidget* parent)
    : QWidget(parent), session(session), change(session), renumbering(session) {
    auto* layout = new QVBoxLayout(this);
    auto* codes = new QGridLayout;
    codes->addWidget(new QLabel("Previous Code", this), 0, 1);
    codes->addWidget(new QLabel("New Code", this), 0, 2);
    codes->addWidget(new QLabel("Name", this), 0, 3);
    codes->addWidget(new QLabel("Item Code Changes", this), 1, 0);
    // Item codes are read as text; the company boxes below take digits only and are read as
    // numbers.
    previousItem = StockChangeControls::box(this, "previousItem", 7);
    newItem = StockChangeControls::box(this, "newItem", 7);
    itemName = StockChangeControls::box(this, "itemName", 30);
    saveOne = new QPushButton("Save &1", this);
    codes->addWidget(previousItem, 1, 1);
    codes->addWidget(newItem, 1, 2);
    codes->addWidget(itemName, 1, 3);
    codes->addWidget(saveOne, 1, 4);
    codes->addWidget(new QLabel("Company Code", this), 2, 0);
    previousCompany = StockChangeControls::box(this, "previousCompany", 4);
    newCompany = StockChangeControls::box(this, "newCompany", 4);
    companyNameEdit = StockChangeControls::box(this, "companyNameEdit", 45);
    saveTwo = new QPushButton("Save &2", this);
    for (QLineEdit* digits : {previousCompany, newCompany})
        KeyFilterEdit::install(digits, &KeyFilters::digitsOnly);
    codes->addWidget(previousCompany, 2, 1);
    codes->addWidget(newCompany, 2, 2);
    codes->addWidget(companyNameEdit, 2, 3);
    codes->addWidget(saveTwo, 2, 4);
    codes->setColumnStretch(3, 1);
    layout->addLayout(codes);
    // Only the four code boxes get the Enter handling; the two name boxes take Enter as ordinary
    // typing.
    for (QLineEdit* edit : {previousItem, newItem, previousCompany, newCompany})
        edit->installEventFilter(this);
    // Each Save stays off until its row's new-code check passes.
    saveOne->setEnabled(false);
    saveTwo->setEnabled(false);
    connect(saveOne, &QPushButton::clicked, this, [this] { saveItemCode(); });
    connect(saveTwo, &QPushButton::clicked, this, [this] { saveCompanyCode(); });

    auto* lower = new QHBoxLayout;
    auto* counters = new QVBoxLayout;
    // Five labels, one for each line that StockChange::counters returns.
    for (int each = 0; each < 5; ++each) {
        auto* label = new QLabel(this);
        label->setObjectName(QString("counter%1").arg(each));
        counterLabels << label;
        counters->addWidget(label);
    }
    counters->addStretch(1);
    lower->addLayout(counters);
    companyCounts = new QListWidget(this);
    companyCounts->setObjectName("companyCounts");
    lower->addWidget(companyCounts, 1);
    layout->addLayout(lower, 1);
    // Focus given to the tab goes to the previous item code box.
    setFocusProxy(previousItem);
}

void CodeChangesTab::say(const QString& text, const QString& title) const {
    session.prompter().inform(text, title);
}

bool CodeChangesTab::guarded(const std::function<void()>& work) {
    return StockChangeControls::guarded(session, work);
}

bool CodeChangesTab::eventFilter(QObject* watched, QEvent* event) {
    // Only an Enter key press on a watched box is taken here; every other event goes on to
    // QWidget.
    if (event->type() != QEvent::KeyPress || !EnterKey::is(static_cast<QKeyEvent*>(event)->key()))
        return QWidget::eventFilter(watched, event);
    if (watched == previousItem)
        checkPreviousItem();
    else if (watched == newItem)
        checkNewItem();
    else if (watched == previousCompany)
        checkPreviousCompany();
    else if (watched == newCompany)
        checkNewCompany();
    else
        return false;
    // Returning true keeps the Enter from reaching the edit itself.
    return true;
}

void CodeChangesTab::showCounters() {
    guarded([this] {
        const QStringList lines = change.counters();
        // Bounded by both lists, so extra labels keep their old text and extra lines are dropped.
        for (int each = 0; each < counterLabels.size() && each < lines.size(); ++each)
            counterLabels[each]->setText(lines[each]);
        companyCounts->clear();
        for (const auto& [name, count] : change.companyCounts())
            companyCounts->addItem(name + "\t\t" + QString::number(count));
    });
}

void CodeChangesTab::checkPreviousItem() {
    guarded([this] {
        QString name;
        const CodeRenumbering::Refusal refusal =
            renumbering.previousItem(previousItem->text().trimmed(), name);
        // A refusal leaves the focus in this box and the name box unchanged, so the code can be
        // retyped.
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        itemName->setText(name);
        newItem->setFocus();
    });
}

void CodeChangesTab::checkNewItem() {
    guarded([this] {
        const CodeRenumbering::Refusal refusal = renumbering.newItem(newItem->text().trimmed());
        // Enabled only when the check passes and the box is not empty.
        saveOne->setEnabled(!refusal.refused() && !newItem->text().trimmed().isEmpty());
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        itemName->setFocus();
    });
}

void CodeChangesTab::saveItemCode() {
    const CodeRenumbering::Refusal refusal = renumbering.renameItem(
        previousItem->text().trimmed(), newItem->text().trimmed(), itemName->text());
    // Disabled whatever the result, so a second save needs the new code to be checked again.
    saveOne->setEnabled(false);
    if (refusal.refused()) {
        say(refusal.text, refusal.title);
        return;
    }
    Q_EMIT renumbered();
    previousItem->setFocus();
}

void CodeChangesTab::checkPreviousCompany() {
    guarded([this] {
        QString name;
        const CodeRenumbering::Refusal refusal = renumbering.previousCompany(
            qlonglong(TypedNumber::valueOf(previousCompany->text())), name);
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        companyNameEdit->setText(name);
        newCompany->setFocus();
    });
}

void CodeChangesTab::checkNewCompany() {
    guarded([this] {
        // Turned off first, so a Save enabled for an earlier code cannot outlive a change; an
        // empty box then stops here without a message.
        saveTwo->setEnabled(false);
        if (newCompany->text().trimmed().isEmpty())
            return;
        const CodeRenumbering::Refusal refusal =
            renumbering.newCompany(qlonglong(TypedNumber::valueOf(newCompany->text())));
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        // Saving needs an explicit Yes; No leaves Save off.
        if (session.prompter().askYesNo("Stock related to this company will be associated to "
                                        "the new code automatically. Do you want to continue?",
                                        "Company Code"))
            saveTwo->setEnabled(true);
    });
}

void CodeChangesTab::saveCompanyCode() {
    const CodeRenumbering::Refusal refusal = renumbering.renameCompany(
        qlonglong(TypedNumber::valueOf(previousCompany->text())),
        qlonglong(TypedNumber::valueOf(newCompany->text())), companyNameEdit->text());
    // Disabled whatever the result, as with the item row.
    saveTwo->setEnabled(false);
    if (refusal.refused()) {
        say(refusal.text, refusal.title);
        return;
    }
    // The counters and the company list are redrawn before renumbered is emitted.
    showCounters();
    Q_EMIT renumbered();
    previousCompany->setFocus();
}
