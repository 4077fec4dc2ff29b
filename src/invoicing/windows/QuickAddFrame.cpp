/*
 * Builds the "Add Item" group box from the FieldBoxes table: seven captioned line edits with
 * length limits and optional key filters, plus Add, Clear and Close buttons. The frame filters key
 * presses on its boxes and on the Add button: Escape closes, Enter checks the box and moves on, Up
 * and Down step between boxes. Adding hands the box texts to QuickAddItem as an Entry and puts the
 * cursor in the box its result names. Closing clears every box, hides the frame and emits closed.
 */
#include "invoicing/windows/QuickAddFrame.h"

#include "base/KeyFilters.h"
#include "widgets/KeyFilterEdit.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

using Field = QuickAddItem::Field;

// One box's caption, object name, maximum length and key filter; a null filter leaves the box
// taking any key.
struct FieldBox {
    const char* caption;
    const char* name;
    int maxLength;
    KeyFilterEdit::Filter filter;
};

// Entries must follow QuickAddItem::Field's values, because the constructor fills boxes in table
// order and box() indexes boxes by the field's value.
constexpr std::array<FieldBox, 7> FieldBoxes = {{
    {"Code", "addCode", 8, nullptr},
    {"Name", "addName", 40, nullptr},
    {"TP", "addTradePrice", 8, &KeyFilters::decimal},
    {"STP", "addSalePrice", 8, &KeyFilters::decimal},
    {"S.Tax", "addTax", 8, &KeyFilters::decimal},
    {"Stock", "addStock", 8, &KeyFilters::checkedNumber},
    {"Bonus", "addBonus", 8, &KeyFilters::checkedNumber},
}};

} // namespace

QuickAddFrame::QuickAddFrame(Session& session, QWidget* parent)
    : QGroupBox("Add Item", parent), adding(session) {
    setObjectName("quickAddFrame");
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < FieldCount; ++i) {
        const FieldBox& field = FieldBoxes[size_t(i)];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(field.name);
        edit->setMaxLength(field.maxLength);
        // The frame filters each box so that eventFilter sees Enter, Up, Down and Escape before
        // the line edit does.
        edit->installEventFilter(this);
        if (field.filter)
            KeyFilterEdit::install(edit, field.filter);
        boxes[size_t(i)] = edit;
        grid->addWidget(new QLabel(field.caption, this), i, 0);
        grid->addWidget(edit, i, 1);
    }
    addButton = new QPushButton("&Add", this);
    auto* clear = new QPushButton("Clear", this);
    auto* closing = new QPushButton("Clo&se", this);
    // Filtered so Escape on the Add button also closes; its other keys reach the base filter
    // because it is not in boxes.
    addButton->installEventFilter(this);
    grid->addWidget(addButton, FieldCount, 0);
    grid->addWidget(clear, FieldCount, 1);
    grid->addWidget(closing, FieldCount + 1, 1);
    connect(addButton, &QPushButton::clicked, this, &QuickAddFrame::add);
    connect(clear, &QPushButton::clicked, this, &QuickAddFrame::clearBoxes);
    connect(closing, &QPushButton::clicked, this, &QuickAddFrame::closeFrame);
    hide();
}

void QuickAddFrame::open() {
    show();
    raise();
    box(Field::Code)->setFocus();
}

QuickAddItem::Entry QuickAddFrame::entry() const {
    return {box(Field::Code)->text(),      box(Field::Name)->text(), box(Field::TradePrice)->text(),
            box(Field::SalePrice)->text(), box(Field::Tax)->text(),  box(Field::Stock)->text(),
            box(Field::Bonus)->text()};
}

void QuickAddFrame::clearBoxes() {
    for (QLineEdit* edit : boxes)
        edit->clear();
}

void QuickAddFrame::closeFrame() {
    clearBoxes();
    hide();
    Q_EMIT closed();
}

void QuickAddFrame::moveTo(int index) {
    // Out-of-range moves are ignored: Up in Code and Down in Bonus leave the cursor where it is.
    if (index < 0 || index >= FieldCount)
        return;
    // The name is not left while there is no code.
    if (boxes[size_t(Field::Name)]->hasFocus() && index > int(Field::Name) &&
        box(Field::Code)->text().isEmpty())
        return;
    boxes[size_t(index)]->setFocus();
}

void QuickAddFrame::enterIn(int index) {
    QLineEdit* edit = boxes[size_t(index)];
    // Enter on an empty box does nothing, so each box is filled before Enter moves on; Up and Down
    // still move.
    if (edit->text().isEmpty())
        return;
    if (index == int(Field::Code)) {
        // A code that is not new keeps the cursor in Code with its text selected for retyping.
        if (!adding.codeIsNew(edit->text())) {
            edit->setFocus();
            edit->selectAll();
            return;
        }
        // A new code clears every other box so values typed for an earlier item do not carry over.
        for (int i = 1; i < FieldCount; ++i)
            boxes[size_t(i)]->clear();
    }
    // Enter in the last box, Bonus, goes to the Add button instead of wrapping round.
    if (index == FieldCount - 1)
        addButton->setFocus();
    else
        moveTo(index + 1);
}

void QuickAddFrame::add() {
    // QuickAddItem judges the entry; the result's cursor names the box to focus and selected says
    // whether its text is selected for retyping.
    const QuickAddItem::Result result = adding.add(entry());
    QLineEdit* edit = box(result.cursor);
    edit->setFocus();
    if (result.selected)
        edit->selectAll();
}

bool QuickAddFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    // Escape closes the frame from any watched object, the Add button included.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        closeFrame();
        return true;
    }
    const auto at = std::find(boxes.begin(), boxes.end(), watched);
    if (at == boxes.end())
        return QGroupBox::eventFilter(watched, event);
    const int index = int(at - boxes.begin());
    switch (key) {
    // Handled keys return true so the line edit does not also act on them.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        enterIn(index);
        return true;
    case Qt::Key_Up:
        moveTo(index - 1);
        return true;
    case Qt::Key_Down:
        moveTo(index + 1);
        return true;
    default:
        return QGroupBox::eventFilter(watched, event);
    }
}
