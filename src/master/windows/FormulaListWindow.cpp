/*
 * Builds "Formula Setting". The left side holds the adding frame, the search frame and the formula
 * grid, and the right side an item search over a paged item grid. FormulaList does all reading and
 * writing, and this window only shows its results. shownOrder records whether the formula grid was
 * last filled in an order or by a search, so refillFormulas can repeat that after a delete. Enter
 * in the code box looks up the code, and Enter in the description box moves to Save.
 */
#include "master/windows/FormulaListWindow.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/PagedGrid.h"
#include "widgets/WindowFrame.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Serial hidden, code 1000 and description 5000 twips.
QList<int> formulaWidths() {
    // GridFiller::pixels converts twips to pixels. Width 0 hides the serial column.
    return {0, GridFiller::pixels(1000), GridFiller::pixels(5000)};
}

// Serial hidden; Itemcode, ItemName, Form at 800, 2000 and 800 twips.
QList<int> itemWidths() {
    // As for formulas, the serial column gets width 0.
    return {0, GridFiller::pixels(800), GridFiller::pixels(2000), GridFiller::pixels(800)};
}

// Whole rows are selected, one at a time. Unlike SearchGrid::make, editing is not switched off and
// row headers stay visible.
QTableWidget* makeGrid(QWidget* parent, const QString& name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(name);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // One line a row: a long name is cut, not wrapped into rows of twice the height.
    grid->setWordWrap(false);
    return grid;
}

} // namespace

FormulaListWindow::FormulaListWindow(Session& session, QWidget* parent)
    : QWidget(parent), formulaList(session) {
    setObjectName("FormulaListWindow");
    setWindowTitle("Formula Setting");

    formulaGrid = makeGrid(this, "formulaGrid");
    // A single click copies the row's code and description into the adding boxes.
    connect(formulaGrid, &QTableWidget::cellClicked, this, [this](int row, int) { pick(row); });

    auto* left = new QVBoxLayout;
    left->addWidget(makeAddingFrame());
    left->addWidget(makeSearchFrame());
    left->addWidget(formulaGrid, 1);

    auto* sides = new QHBoxLayout;
    sides->addLayout(left, 1);
    sides->addWidget(makeItemSide(), 1);

    auto* closeButton = new QPushButton("Close", this);
    connect(closeButton, &QPushButton::clicked, this, &FormulaListWindow::closeWindow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);

    auto* page = new QVBoxLayout(this);
    page->addLayout(sides, 1);
    page->addLayout(bottom);

    // The formula grid starts ordered by name and the item grid with an empty search.
    showFormulas(FormulaList::Order::Name);
    showItems({});
    setFocusProxy(codeBox);
}

QWidget* FormulaListWindow::makeAddingFrame() {
    auto* frame = new QGroupBox("Formula Adding", this);
    codeBox = new QLineEdit(frame);
    codeBox->setObjectName("codeBox");
    // The code box takes digits only. It is watched so that Enter looks up the code.
    KeyFilterEdit::install(codeBox, KeyFilters::digitsOnly);
    codeBox->installEventFilter(this);
    descriptionBox = new QLineEdit(frame);
    descriptionBox->setObjectName("descriptionBox");
    descriptionBox->installEventFilter(this);

    // The ampersands give Alt+S and Alt+D shortcuts.
    saveButton = new QPushButton("&Save", frame);
    clearButton = new QPushButton("Clear", frame);
    auto* deleteButton = new QPushButton("&Delete", frame);
    connect(saveButton, &QPushButton::clicked, this, &FormulaListWindow::save);
    connect(clearButton, &QPushButton::clicked, this, &FormulaListWindow::clear);
    connect(deleteButton, &QPushButton::clicked, this, &FormulaListWindow::remove);

    auto* grid = new QGridLayout(frame);
    grid->addWidget(new QLabel("Code", frame), 0, 0);
    grid->addWidget(codeBox, 0, 1);
    grid->addWidget(new QLabel("Discription", frame), 1, 0);
    grid->addWidget(descriptionBox, 1, 1, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(deleteButton);
    grid->addLayout(buttons, 2, 0, 1, 4);
    return frame;
}

QWidget* FormulaListWindow::makeSearchFrame() {
    auto* frame = new QGroupBox("Search", this);
    searchBox = new QLineEdit(frame);
    searchBox->setObjectName("searchBox");
    // textEdited fires only on user typing, so the grid follows each keystroke but not text set
    // from code.
    connect(searchBox, &QLineEdit::textEdited, this, &FormulaListWindow::showSearch);

    auto* orderFrame = new QGroupBox("Order by", frame);
    byNumber = new QRadioButton("Number", orderFrame);
    byName = new QRadioButton("Name", orderFrame);
    byNumber->setChecked(true);
    // Clicked, not toggled: choosing the option already set still reorders the grid.
    connect(byNumber, &QRadioButton::clicked, this,
            [this] { showFormulas(FormulaList::Order::Number); });
    connect(byName, &QRadioButton::clicked, this,
            [this] { showFormulas(FormulaList::Order::Name); });
    auto* options = new QHBoxLayout(orderFrame);
    options->addWidget(byNumber);
    options->addWidget(byName);

    auto* row = new QHBoxLayout(frame);
    row->addWidget(new QLabel("Name", frame));
    row->addWidget(searchBox, 1);
    row->addWidget(orderFrame);
    return frame;
}

QWidget* FormulaListWindow::makeItemSide() {
    auto* frame = new QGroupBox("Search Item", this);
    itemBox = new QLineEdit(frame);
    itemBox->setObjectName("itemBox");
    connect(itemBox, &QLineEdit::textEdited, this, &FormulaListWindow::showItems);
    itemGrid = makeGrid(frame, "itemGrid");
    // The item grid shows FormulaList::ItemPageRows rows a page, fetched by the lambda in
    // showItems.
    itemPages = new PagedGrid(itemGrid, FormulaList::ItemPageRows, itemWidths());

    auto* layout = new QVBoxLayout(frame);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Item Name", frame));
    row->addWidget(itemBox, 1);
    layout->addLayout(row);
    layout->addWidget(new QLabel("Stock Formuls List", frame));
    layout->addWidget(itemGrid, 1);
    return frame;
}

void FormulaListWindow::showFormulas(FormulaList::Order order) {
    // The order is remembered so refillFormulas can redo this fill.
    shownOrder = order;
    GridFiller::show(formulaGrid, formulaList.formulas(order), formulaWidths());
}

void FormulaListWindow::showSearch(const QString& text) {
    // Clearing the order marks the grid as showing a search result.
    shownOrder.reset();
    GridFiller::show(formulaGrid, formulaList.formulasStartingWith(text), formulaWidths());
}

void FormulaListWindow::showItems(const QString& text) {
    // The item text is captured by value, so every page is fetched for the same search.
    itemPages->show([this, text](int offset) { return formulaList.items(text, offset); });
    // The name takes the width the grid has; the short form number comes last.
    if (itemGrid->columnCount() > 3)
        itemGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

void FormulaListWindow::refillFormulas() {
    // Repeats the last fill. The search box text is what the last showSearch used, since nothing
    // sets that box from code.
    if (shownOrder)
        showFormulas(*shownOrder);
    else
        showSearch(searchBox->text());
}

void FormulaListWindow::pick(int row) {
    // Column 0 holds the hidden serial, so code and description are columns 1 and 2. A row missing
    // either cell is ignored.
    const QTableWidgetItem* code = formulaGrid->item(row, 1);
    const QTableWidgetItem* description = formulaGrid->item(row, 2);
    if (code == nullptr || description == nullptr)
        return;
    codeBox->setText(code->text());
    descriptionBox->setText(description->text());
}

void FormulaListWindow::codeEntered() {
    const FormulaList::Lookup found = formulaList.lookUp(codeBox->text());
    // A rejected code stays selected in its box for retyping.
    if (!found.accepted) {
        codeBox->setFocus();
        codeBox->selectAll();
        return;
    }
    // The description is replaced only when the lookup returns one; otherwise the typed text
    // stays.
    if (found.description)
        descriptionBox->setText(*found.description);
    descriptionBox->setFocus();
}

void FormulaListWindow::save() {
    switch (formulaList.save(codeBox->text(), descriptionBox->text())) {
    // On Skipped or Failed nothing changes.
    case FormulaList::SaveResult::Skipped:
    case FormulaList::SaveResult::Failed:
        return;
    case FormulaList::SaveResult::Refused:
        codeBox->setFocus();
        codeBox->selectAll();
        return;
    // Every successful result refills the grid by name, whatever order was shown, and moves to
    // Clear.
    case FormulaList::SaveResult::Updated:
    case FormulaList::SaveResult::Added:
    case FormulaList::SaveResult::Ambiguous:
        showFormulas(FormulaList::Order::Name);
        clearButton->setFocus();
        return;
    }
}

void FormulaListWindow::clear() {
    const std::optional<long long> next = formulaList.nextCode();
    // With no next code on offer, the code box keeps its current text.
    if (next)
        codeBox->setText(QString::number(*next));
    descriptionBox->clear();
    codeBox->setFocus();
}

void FormulaListWindow::remove() {
    // The grid follows, so a deleted formula cannot be picked again.
    if (formulaList.remove(codeBox->text()))
        refillFormulas();
}

void FormulaListWindow::closeWindow() {
    WindowFrame::close(this);
}

bool FormulaListWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter key presses are handled here; everything else goes to the base filter.
    if (event->type() != QEvent::KeyPress || !EnterKey::is(static_cast<QKeyEvent*>(event)->key()))
        return QWidget::eventFilter(watched, event);
    if (watched == codeBox) {
        codeEntered();
        // Consumed, so the line edit never sees this Enter.
        return true;
    }
    if (watched == descriptionBox) {
        saveButton->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
