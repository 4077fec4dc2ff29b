/*
 * Builds an item's sixteen boxes from the `ItemBoxes` table, in the order of the `Box` enum, and
 * turns keys into `StockChange` calls. Enter walks from box to box. In the code box it looks the
 * code up: a single match fills the boxes straight away, and several matches show the picker,
 * whose chosen row `take` copies into the boxes. The boxes start locked. `toggleEditing` unlocks
 * them and enables the save, and `saveItem` sends `typedItem` to `StockChange::save`. Each
 * `StockChange` read runs inside `guarded`.
 */
#include "stock/windows/ItemChangeTab.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "stock/windows/StockChangeControls.h"
#include "widgets/KeyFilterEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// One row of the box table: its caption, its maximum length and an optional key filter.
struct BoxSpec {
    const char* caption;
    int length; // 0: no limit
    KeyFilterEdit::Filter filter;
};

// Each entry's position must match its `Box` value, because the constructor uses the index both as
// the box's number and to place it. The table holds 16 entries, which equals `BoxCount`.
const BoxSpec ItemBoxes[] = {
    {"Item Code", 7, nullptr},
    {"Item Name:", 30, nullptr},
    {"Batch No:", 7, nullptr},
    {"Expiry Date:", 12, nullptr},
    {"Stock", 0, &KeyFilters::checkedNumber},
    {"Bonus", 9, &KeyFilters::digitsOnly},
    {"Company Code", 4, nullptr},
    {"Retail", 0, &KeyFilters::decimal},
    {"Comp Disc", 0, &KeyFilters::decimal},
    {"Trade Price", 0, &KeyFilters::decimal},
    {"Discount", 0, &KeyFilters::decimal},
    {"Bonus Price", 0, &KeyFilters::decimal},
    {"Cost Price", 0, &KeyFilters::decimal},
    {"Sale Tax", 0, &KeyFilters::decimal},
    {"Sale Price", 0, &KeyFilters::decimal},
    {"Group", 1, nullptr},
};

} // namespace

ItemChangeTab::ItemChangeTab(Session& session, QWidget* parent)
    : QWidget(parent), session(session), change(session) {
    auto* layout = new QGridLayout(this);
    for (int index = 0; index < BoxCount; ++index) {
        const BoxSpec& spec = ItemBoxes[index];
        QLineEdit* edit = StockChangeControls::box(this, QString("box%1").arg(index), spec.length);
        if (spec.filter)
            KeyFilterEdit::install(edit, spec.filter);
        edit->installEventFilter(this);
        boxes << edit;
        // Boxes fill two columns of eight. Index 7 (Retail) lands on row 7 at grid columns 0–1,
        // and index 9 (Trade) lands on row 1 at columns 3–4, leaving grid column 2 free.
        const int row = index % 8;
        const int pair = index / 8;
        layout->addWidget(new QLabel(spec.caption, this), row, pair * 3);
        layout->addWidget(edit, row, pair * 3 + 1);
    }
    companyName = new QLabel(this);
    companyName->setObjectName("companyName");
    // `Company` is 6, so the company name sits on row 6, in column 2 beside its box.
    layout->addWidget(companyName, Company % 8, 2);

    pickList = new QListWidget(this);
    pickList->setObjectName("picker");
    pickList->hide();
    pickList->installEventFilter(this);
    // The picker spans the row below the boxes and stays hidden until `lookUp` finds more than one
    // item.
    layout->addWidget(pickList, 8, 0, 1, 6);
    connect(pickList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { take(pickList->row(item)); });

    auto* buttons = new QHBoxLayout;
    editToggle = new QPushButton("Edit Stock", this);
    saveItemButton = new QPushButton("&Save To Data Base", this);
    clearButton = new QPushButton("Cle&ar", this);
    for (QPushButton* button : {editToggle, saveItemButton, clearButton})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons, 9, 0, 1, 6);
    layout->setRowStretch(10, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(4, 1);
    connect(editToggle, &QPushButton::clicked, this, [this] { toggleEditing(); });
    connect(saveItemButton, &QPushButton::clicked, this, [this] { saveItem(); });
    connect(clearButton, &QPushButton::clicked, this, [this] { clearItem(); });
    // With `editing` still false, `lockBoxes(true)` leaves the code box writable so an item can be
    // looked up.
    lockBoxes(true);
    setFocusProxy(boxes[Code]);
}

void ItemChangeTab::say(const QString& text, const QString& title) const {
    session.prompter().inform(text, title);
}

bool ItemChangeTab::guarded(const std::function<void()>& work) {
    return StockChangeControls::guarded(session, work);
}

bool ItemChangeTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = EnterKey::is(key);
    // While the picker has focus, Enter takes its current row and Escape hides it and goes back to
    // the code box.
    if (watched == pickList) {
        if (enter) {
            take(pickList->currentRow());
            return true;
        }
        if (key == Qt::Key_Escape) {
            pickList->hide();
            boxes[Code]->setFocus();
            return true;
        }
        return false;
    }
    // Any watched object that is not one of the boxes gives -1 and is left alone.
    const int index = int(boxes.indexOf(static_cast<QLineEdit*>(watched)));
    if (index < 0)
        return false;
    if (enter) {
        enterBox(index);
        return true;
    }
    // Up and Down move to the neighbouring box and stop at the first and last box.
    if (key == Qt::Key_Down && index + 1 < BoxCount) {
        boxes[index + 1]->setFocus();
        return true;
    }
    if (key == Qt::Key_Up && index > 0) {
        boxes[index - 1]->setFocus();
        return true;
    }
    return false;
}

void ItemChangeTab::enterBox(int index) {
    if (index == Code) {
        // Enter in an empty code box does nothing.
        if (!boxes[Code]->text().trimmed().isEmpty())
            lookUp();
        return;
    }
    if (index == Company) {
        bool stays = false;
        // A refused company code shows the refusal and keeps focus in the company box. An accepted
        // code shows the company's name and moves on.
        guarded([this, &stays] {
            const StockChange::TypedCompany typed = change.typedCompany(boxes[Company]->text());
            stays = typed.refused();
            if (stays)
                say(typed.refusal, StockChange::DuplicateTitle);
            else
                companyName->setText(typed.name);
        });
        if (stays)
            return;
    }
    // After the last box, focus goes to the save button if it is enabled, and otherwise to
    // "Clear".
    if (index + 1 < BoxCount) {
        boxes[index + 1]->setFocus();
        boxes[index + 1]->selectAll();
    } else if (saveItemButton->isEnabled()) {
        saveItemButton->setFocus();
    } else {
        clearButton->setFocus();
    }
}

void ItemChangeTab::lookUp() {
    const QString typed = boxes[Code]->text().trimmed();
    guarded([this, &typed] {
        // `picked` keeps the matches, because `take` later indexes into it by row.
        picked = change.find(typed);
        if (picked.isEmpty()) {
            say("Item with code " + typed + " does not exist", "Item not found");
            return;
        }
        if (picked.size() == 1) {
            // With the picker hidden, `take` uses 0 directly as the index into `picked`.
            take(0);
            return;
        }
        pickList->clear();
        pickList->addItem(QString("%1\t%2\t%3\t%4").arg("Code", "Item Name", "T.Price", "Stock"));
        for (const StockChangeItem& item : picked)
            pickList->addItem(
                QString("%1\t%2\t%3\t%4").arg(item.code, item.name, item.trade, item.stock));
        // The heading row can be neither selected nor activated, so the first item (row 1) starts
        // out current.
        pickList->item(0)->setFlags(Qt::NoItemFlags);
        // The height fits nine rows, the heading plus eight items, with 4 pixels over. Longer
        // lists scroll.
        pickList->setMaximumHeight(pickList->sizeHintForRow(0) * 9 + 4);
        pickList->show();
        pickList->setCurrentRow(1);
        pickList->setFocus();
    });
}

void ItemChangeTab::take(int pickRow) {
    // The picker's first row is its heading.
    const int index = pickList->isVisible() ? pickRow - 1 : pickRow;
    if (index < 0 || index >= picked.size())
        return;
    pickList->hide();
    fill(picked[index]);
    // The company name is read from the company code just filled in.
    guarded([this] { companyName->setText(change.company(boxes[Company]->text()).name); });
    saveItemButton->setEnabled(editing);
    boxes[Name]->setFocus();
}

void ItemChangeTab::fill(const StockChangeItem& item) {
    // Every box is cleared first. Expiry and Bonus are not filled from the item, so they stay
    // empty.
    for (QLineEdit* edit : boxes)
        edit->clear();
    boxes[Code]->setText(item.code);
    boxes[Name]->setText(item.name);
    boxes[Batch]->setText(item.batch);
    boxes[Stock]->setText(item.stock);
    boxes[Company]->setText(item.company);
    boxes[Retail]->setText(item.retail);
    boxes[CompanyDiscount]->setText(item.companyDiscount);
    boxes[Trade]->setText(item.trade);
    boxes[Discount]->setText(item.discount);
    boxes[BonusPrice]->setText(item.bonusPrice);
    boxes[Cost]->setText(item.cost);
    boxes[SalesTax]->setText(item.salesTax);
    boxes[SalePrice]->setText(item.salePrice);
    boxes[Group]->setText(item.group);
}

StockChangeItem ItemChangeTab::typedItem() const {
    StockChangeItem item;
    item.code = boxes[Code]->text();
    item.name = boxes[Name]->text();
    item.batch = boxes[Batch]->text();
    item.expiry = boxes[Expiry]->text();
    item.stock = boxes[Stock]->text();
    item.bonus = boxes[Bonus]->text();
    item.company = boxes[Company]->text();
    item.retail = boxes[Retail]->text();
    item.companyDiscount = boxes[CompanyDiscount]->text();
    item.trade = boxes[Trade]->text();
    item.discount = boxes[Discount]->text();
    item.bonusPrice = boxes[BonusPrice]->text();
    item.cost = boxes[Cost]->text();
    item.salesTax = boxes[SalesTax]->text();
    item.salePrice = boxes[SalePrice]->text();
    item.group = boxes[Group]->text();
    return item;
}

// Only `lockBoxes` and `toggleEditing` change the boxes' read-only state.
void ItemChangeTab::lockBoxes(bool locked) {
    for (QLineEdit* edit : boxes)
        edit->setReadOnly(locked);
    // Looking an item up needs the code box even while the others are locked, until
    // "Lock Edit" locks it too.
    boxes[Code]->setReadOnly(locked && editing);
}

void ItemChangeTab::toggleEditing() {
    const bool wasEditing = editing;
    editing = !editing;
    lockBoxes(!editing);
    // After "Lock Edit" the code box is read-only as well, until the next "Edit Stock" unlocks
    // every box.
    if (wasEditing)
        boxes[Code]->setReadOnly(true);
    editToggle->setText(editing ? "Lock Edit" : "Edit Stock");
    saveItemButton->setEnabled(editing);
}

void ItemChangeTab::saveItem() {
    // Saving does nothing unless editing is on and a code is typed.
    if (!editing || boxes[Code]->text().trimmed().isEmpty())
        return;
    const StockChange::Saved saved = change.save(typedItem());
    // When `save` fails, its own text and title are shown and the boxes keep what was typed so it
    // can be corrected.
    if (!saved.done()) {
        say(saved.text, saved.title);
        return;
    }
    say("Changes Saved successfully !", "Saved..");
    clearButton->setFocus();
}

// Clearing leaves `editing` and `picked` as they were.
void ItemChangeTab::clearItem() {
    for (QLineEdit* edit : boxes)
        edit->clear();
    companyName->clear();
    boxes[Code]->setFocus();
}
