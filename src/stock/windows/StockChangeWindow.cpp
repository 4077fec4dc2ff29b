#include "stock/windows/StockChangeWindow.h"

#include "base/KeyFilters.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "base/TypedNumber.h"
#include "data/FailureCause.h"
#include "data/SqlError.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/WindowFrame.h"

#include <QColor>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

struct BoxSpec {
    const char* caption;
    int length; // 0: no limit
    KeyFilterEdit::Filter filter;
};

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

QPushButton* changeButton(QWidget* parent, const QString& caption) {
    return new QPushButton(caption, parent);
}

QLineEdit* changeBox(QWidget* parent, const QString& name, int length = 0) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(name);
    if (length > 0)
        made->setMaxLength(length);
    return made;
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

StockChangeWindow::StockChangeWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), change(session), companyItems(session),
      renumbering(session) {
    setWindowTitle("Stock Change Form");
    auto* column = new QVBoxLayout(this);
    auto* heading = new QLabel("CHANGE STOCK", this);
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 4);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    column->addWidget(heading);

    pages = new QTabWidget(this);
    pages->addTab(buildItemTab(), "&Item");
    pages->addTab(buildCompanyTab(), "Company &Items");
    pages->addTab(buildCodesTab(), "Code Chan&ges");
    // The tabs change by their access keys; the cursor stays in the boxes.
    pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    column->addWidget(pages, 1);

    auto* closeButton = changeButton(this, "&Close");
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(closeButton);
    column->addLayout(bottom);
    connect(closeButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });

    connect(pages, &QTabWidget::currentChanged, this, [this](int tab) {
        QWidget* first = tab == 0   ? static_cast<QWidget*>(boxes[Code])
                         : tab == 1 ? static_cast<QWidget*>(listCompany)
                                    : static_cast<QWidget*>(previousItem);
        first->setFocus();
    });

    guarded([this] {
        change.open();
        // The list's company named from the start, as after Enter in its box.
        listCompanyName->setText(
            companyItems.companyName(qlonglong(TypedNumber::valueOf(listCompany->text()))));
        showItems();
        showCounters();
    });
    setFocusProxy(boxes[Code]);
}

QWidget* StockChangeWindow::buildItemTab() {
    auto* page = new QWidget(pages);
    auto* layout = new QGridLayout(page);
    for (int index = 0; index < BoxCount; ++index) {
        const BoxSpec& spec = ItemBoxes[index];
        QLineEdit* edit = changeBox(page, QString("box%1").arg(index), spec.length);
        if (spec.filter)
            KeyFilterEdit::install(edit, spec.filter);
        edit->installEventFilter(this);
        boxes << edit;
        const int row = index % 8;
        const int pair = index / 8;
        layout->addWidget(new QLabel(spec.caption, page), row, pair * 3);
        layout->addWidget(edit, row, pair * 3 + 1);
    }
    companyName = new QLabel(page);
    companyName->setObjectName("companyName");
    layout->addWidget(companyName, Company % 8, 2);

    pickList = new QListWidget(page);
    pickList->setObjectName("picker");
    pickList->hide();
    pickList->installEventFilter(this);
    layout->addWidget(pickList, 8, 0, 1, 6);
    connect(pickList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { take(pickList->row(item)); });

    auto* buttons = new QHBoxLayout;
    editToggle = changeButton(page, "Edit Stock");
    saveItemButton = changeButton(page, "&Save To Data Base");
    clearButton = changeButton(page, "Cle&ar");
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
    lockBoxes(true);
    return page;
}

QWidget* StockChangeWindow::buildCompanyTab() {
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Company Code", page));
    listCompany = changeBox(page, "listCompany");
    KeyFilterEdit::install(listCompany, &KeyFilters::digitsOnly);
    listCompany->setText(QString::number(CompanyItems::AllCompanies));
    listCompany->installEventFilter(this);
    top->addWidget(listCompany);
    listCompanyName = new QLabel(page);
    listCompanyName->setObjectName("listCompanyName");
    top->addWidget(listCompanyName, 1);
    top->addWidget(new QLabel("Search", page));
    search = changeBox(page, "search");
    top->addWidget(search);
    layout->addLayout(top);
    connect(search, &QLineEdit::textEdited, this, [this] { showItems(); });

    grid = new QTableWidget(page);
    grid->setObjectName("items");
    grid->verticalHeader()->hide();
    QStringList headings;
    for (const CompanyItems::Column& each : CompanyItems::columns())
        headings << each.heading;
    grid->setColumnCount(int(headings.size()));
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->installEventFilter(this);
    for (int each = 0; each < grid->columnCount(); ++each)
        grid->setColumnWidth(each, GridFiller::pixels(each == 1 ? 3000 : 1000));
    layout->addWidget(grid, 1);
    connect(grid, &QTableWidget::cellChanged, this, &StockChangeWindow::itemEdited);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { toggleListEditing(); });
    printItems = changeButton(page, "&Print");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(printItems);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    connect(printItems, &QPushButton::clicked, this, [this] {
        companyItems.print(qlonglong(TypedNumber::valueOf(listCompany->text())), search->text());
    });
    return page;
}

QWidget* StockChangeWindow::buildCodesTab() {
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    auto* codes = new QGridLayout;
    codes->addWidget(new QLabel("Previous Code", page), 0, 1);
    codes->addWidget(new QLabel("New Code", page), 0, 2);
    codes->addWidget(new QLabel("Name", page), 0, 3);
    codes->addWidget(new QLabel("Item Code Changes", page), 1, 0);
    previousItem = changeBox(page, "previousItem", 7);
    newItem = changeBox(page, "newItem", 7);
    itemName = changeBox(page, "itemName", 30);
    saveOne = changeButton(page, "Save &1");
    codes->addWidget(previousItem, 1, 1);
    codes->addWidget(newItem, 1, 2);
    codes->addWidget(itemName, 1, 3);
    codes->addWidget(saveOne, 1, 4);
    codes->addWidget(new QLabel("Company Code", page), 2, 0);
    previousCompany = changeBox(page, "previousCompany", 4);
    newCompany = changeBox(page, "newCompany", 4);
    companyNameEdit = changeBox(page, "companyNameEdit", 45);
    saveTwo = changeButton(page, "Save &2");
    for (QLineEdit* digits : {previousCompany, newCompany})
        KeyFilterEdit::install(digits, &KeyFilters::digitsOnly);
    codes->addWidget(previousCompany, 2, 1);
    codes->addWidget(newCompany, 2, 2);
    codes->addWidget(companyNameEdit, 2, 3);
    codes->addWidget(saveTwo, 2, 4);
    codes->setColumnStretch(3, 1);
    layout->addLayout(codes);
    for (QLineEdit* edit : {previousItem, newItem, previousCompany, newCompany})
        edit->installEventFilter(this);
    saveOne->setEnabled(false);
    saveTwo->setEnabled(false);
    connect(saveOne, &QPushButton::clicked, this, [this] { saveItemCode(); });
    connect(saveTwo, &QPushButton::clicked, this, [this] { saveCompanyCode(); });

    auto* lower = new QHBoxLayout;
    auto* counters = new QVBoxLayout;
    for (int each = 0; each < 5; ++each) {
        auto* label = new QLabel(page);
        label->setObjectName(QString("counter%1").arg(each));
        counterLabels << label;
        counters->addWidget(label);
    }
    counters->addStretch(1);
    lower->addLayout(counters);
    companyCounts = new QListWidget(page);
    companyCounts->setObjectName("companyCounts");
    lower->addWidget(companyCounts, 1);
    layout->addLayout(lower, 1);
    return page;
}

void StockChangeWindow::say(const QString& text, const QString& title) const {
    session.prompter().inform(text, title);
}

bool StockChangeWindow::guarded(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const SqlError& error) {
        session.prompter().message(FailureCause::of(error), "Stock Change",
                                   Prompter::Icon::Critical, Prompter::Buttons::Ok);
        return false;
    }
}

bool StockChangeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == grid) {
        // Enter moves on to the next column.
        if (isEnter(key) && grid->currentColumn() + 1 < grid->columnCount()) {
            grid->setCurrentCell(grid->currentRow(), grid->currentColumn() + 1);
            return true;
        }
        return false;
    }
    if (watched == pickList) {
        if (isEnter(key)) {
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
    const int index = int(boxes.indexOf(static_cast<QLineEdit*>(watched)));
    if (index >= 0) {
        if (isEnter(key)) {
            enterBox(index);
            return true;
        }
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
    if (!isEnter(key))
        return false;
    if (watched == listCompany)
        showCompany();
    else if (watched == previousItem)
        checkPreviousItem();
    else if (watched == newItem)
        checkNewItem();
    else if (watched == previousCompany)
        checkPreviousCompany();
    else if (watched == newCompany)
        checkNewCompany();
    else
        return false;
    return true;
}

void StockChangeWindow::enterBox(int index) {
    if (index == Code) {
        if (!boxes[Code]->text().trimmed().isEmpty())
            lookUp();
        return;
    }
    if (index == Company) {
        bool stays = false;
        guarded([this, &stays] {
            const StockChange::CompanyName found = change.company(boxes[Company]->text());
            if (found.count > 1) {
                say("There are " + QString::number(found.count) +
                        " companies with the code : " + boxes[Company]->text().trimmed(),
                    "Duplicate Company");
                stays = true;
                return;
            }
            companyName->setText(found.name);
        });
        if (stays)
            return;
    }
    if (index + 1 < BoxCount) {
        boxes[index + 1]->setFocus();
        boxes[index + 1]->selectAll();
    } else if (saveItemButton->isEnabled()) {
        saveItemButton->setFocus();
    } else {
        clearButton->setFocus();
    }
}

void StockChangeWindow::lookUp() {
    const QString typed = boxes[Code]->text().trimmed();
    guarded([this, &typed] {
        picked = change.find(typed);
        if (picked.isEmpty()) {
            say("Item with code " + typed + " does not exist", "Item not found");
            return;
        }
        if (picked.size() == 1) {
            take(0);
            return;
        }
        pickList->clear();
        pickList->addItem(QString("%1\t%2\t%3\t%4").arg("Code", "Item Name", "T.Price", "Stock"));
        for (const StockChangeItem& item : picked)
            pickList->addItem(
                QString("%1\t%2\t%3\t%4").arg(item.code, item.name, item.trade, item.stock));
        pickList->item(0)->setFlags(Qt::NoItemFlags);
        pickList->setMaximumHeight(pickList->sizeHintForRow(0) * 9 + 4);
        pickList->show();
        pickList->setCurrentRow(1);
        pickList->setFocus();
    });
}

void StockChangeWindow::take(int pickRow) {
    // The picker's first row is its heading.
    const int index = pickList->isVisible() ? pickRow - 1 : pickRow;
    if (index < 0 || index >= picked.size())
        return;
    pickList->hide();
    fill(picked[index]);
    guarded([this] { companyName->setText(change.company(boxes[Company]->text()).name); });
    saveItemButton->setEnabled(editing);
    boxes[Name]->setFocus();
}

void StockChangeWindow::fill(const StockChangeItem& item) {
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

StockChangeItem StockChangeWindow::typedItem() const {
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

void StockChangeWindow::lockBoxes(bool locked) {
    for (QLineEdit* edit : boxes)
        edit->setReadOnly(locked);
    // Looking an item up needs the code box even while the others are locked, until
    // "Lock Edit" locks it too.
    boxes[Code]->setReadOnly(locked && editing);
}

void StockChangeWindow::toggleEditing() {
    const bool wasEditing = editing;
    editing = !editing;
    lockBoxes(!editing);
    if (wasEditing)
        boxes[Code]->setReadOnly(true);
    editToggle->setText(editing ? "Lock Edit" : "Edit Stock");
    saveItemButton->setEnabled(editing);
}

void StockChangeWindow::saveItem() {
    if (!editing || boxes[Code]->text().trimmed().isEmpty())
        return;
    const StockChange::Saved saved = change.save(typedItem());
    if (!saved.done()) {
        say(saved.text, saved.title);
        return;
    }
    say("Changes Saved successfully !", "Saved..");
    clearButton->setFocus();
}

void StockChangeWindow::clearItem() {
    for (QLineEdit* edit : boxes)
        edit->clear();
    companyName->clear();
    boxes[Code]->setFocus();
}

void StockChangeWindow::showCompany() {
    guarded([this] {
        listCompanyName->setText(
            companyItems.companyName(qlonglong(TypedNumber::valueOf(listCompany->text()))));
        showItems();
    });
}

void StockChangeWindow::toggleListEditing() {
    gridEditing = !gridEditing;
    grid->setEditTriggers(gridEditing ? QAbstractItemView::AnyKeyPressed |
                                            QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::SelectedClicked
                                      : QAbstractItemView::NoEditTriggers);
    QPalette colours = grid->palette();
    // Light orange while the list takes changes.
    colours.setColor(QPalette::Base, gridEditing ? QColor(0xFF, 0xE0, 0xC0) : QColor(Qt::white));
    grid->setPalette(colours);
}

void StockChangeWindow::showItems() {
    const long long code = qlonglong(TypedNumber::valueOf(listCompany->text()));
    QList<QVariantList> rows;
    if (!guarded([&] { rows = companyItems.rows(code, search->text()); }))
        return;
    filling = true;
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            auto* cell =
                new QTableWidgetItem(CompanyItems::shownText(column, rows[row].value(column)));
            if (column == 0)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            grid->setItem(row, column, cell);
        }
    filling = false;
}

void StockChangeWindow::itemEdited(int row, int column) {
    if (filling)
        return;
    const QString refusal =
        companyItems.store(grid->item(row, 0)->text(), column, grid->item(row, column)->text());
    if (!refusal.isEmpty()) {
        say(refusal, "Stock Change");
        showItems();
    }
}

void StockChangeWindow::showCounters() {
    const QStringList lines = change.counters();
    for (int each = 0; each < counterLabels.size() && each < lines.size(); ++each)
        counterLabels[each]->setText(lines[each]);
    companyCounts->clear();
    for (const auto& [name, count] : change.companyCounts())
        companyCounts->addItem(name + "\t\t" + QString::number(count));
}

void StockChangeWindow::checkPreviousItem() {
    guarded([this] {
        QString name;
        const CodeRenumbering::Refusal refusal =
            renumbering.previousItem(previousItem->text().trimmed(), name);
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        itemName->setText(name);
        newItem->setFocus();
    });
}

void StockChangeWindow::checkNewItem() {
    guarded([this] {
        const CodeRenumbering::Refusal refusal = renumbering.newItem(newItem->text().trimmed());
        saveOne->setEnabled(!refusal.refused() && !newItem->text().trimmed().isEmpty());
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        itemName->setFocus();
    });
}

void StockChangeWindow::saveItemCode() {
    const CodeRenumbering::Refusal refusal = renumbering.renameItem(
        previousItem->text().trimmed(), newItem->text().trimmed(), itemName->text());
    saveOne->setEnabled(false);
    if (refusal.refused()) {
        say(refusal.text, refusal.title);
        return;
    }
    showItems();
    previousItem->setFocus();
}

void StockChangeWindow::checkPreviousCompany() {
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

void StockChangeWindow::checkNewCompany() {
    guarded([this] {
        saveTwo->setEnabled(false);
        if (newCompany->text().trimmed().isEmpty())
            return;
        const CodeRenumbering::Refusal refusal =
            renumbering.newCompany(qlonglong(TypedNumber::valueOf(newCompany->text())));
        if (refusal.refused()) {
            say(refusal.text, refusal.title);
            return;
        }
        if (session.prompter().askYesNo("Stock related to this company will be associated to "
                                        "the new code automatically. Do you want to continue?",
                                        "Company Code"))
            saveTwo->setEnabled(true);
    });
}

void StockChangeWindow::saveCompanyCode() {
    const CodeRenumbering::Refusal refusal = renumbering.renameCompany(
        qlonglong(TypedNumber::valueOf(previousCompany->text())),
        qlonglong(TypedNumber::valueOf(newCompany->text())), companyNameEdit->text());
    saveTwo->setEnabled(false);
    if (refusal.refused()) {
        say(refusal.text, refusal.title);
        return;
    }
    guarded([this] {
        showItems();
        showCounters();
    });
    previousCompany->setFocus();
}
