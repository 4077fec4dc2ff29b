/*
 * Builds one code-and-name tab of the addition card around a CodeList, which checks and stores
 * entries while this page moves text and focus. The entry frame feeds save and remove. After a
 * save or delete the search grid is refilled and listChanged is emitted so other tabs can follow.
 * Options decide whether a search box with name or serial order exists, whether the code box takes
 * only digits, and how ">>" and Clear treat the name box. Double-clicking a grid row copies its
 * code and name back into the entry boxes.
 */
#include "master/windows/CodeListPage.h"

#include "master/windows/EntryButtons.h"

#include "base/KeyFilters.h"
#include "master/windows/SearchGrid.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterPorts.h"
#include "widgets/KeyFilterEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Widths in twips for the first two grid columns, which copyRow reads back as the code and the
// name.
const QList<int> ColumnTwips{800, 3700};

} // namespace

CodeListPage::CodeListPage(Session& session, CodeListKind kind, Options options, QWidget* parent)
    : QWidget(parent), session(session), list(session, std::move(kind)), options(options) {
    // The lower-cased noun prefixes every object name; for example, a noun "Company" gives
    // companyPage, companyCode and companyGrid.
    const QString prefix = list.kind().noun.toLower();
    setObjectName(prefix + "Page");

    auto* frame = new QGroupBox(list.kind().noun, this);
    auto* entry = new QGridLayout(frame);
    code = new QLineEdit(frame);
    code->setObjectName(prefix + "Code");
    name = new QLineEdit(frame);
    name->setObjectName(prefix + "Name");
    auto* nextButton = EntryButtons::make(">>", frame);
    entry->addWidget(new QLabel("Code", frame), 0, 0);
    entry->addWidget(code, 0, 1);
    entry->addWidget(nextButton, 0, 2);
    entry->addWidget(new QLabel("Name", frame), 1, 0);
    entry->addWidget(name, 1, 1, 1, 2);

    const EntryButtons buttons = EntryButtons::addTo(entry, 2, frame, "Add / Save");
    saveButton = buttons.save;
    clearButton = buttons.clear;

    auto* listFrame = new QGroupBox("Search List", this);
    auto* listLayout = new QVBoxLayout(listFrame);
    // search and byName exist only with nameSearch, and refreshList reads them only under the same
    // option, so without it they stay null.
    if (options.nameSearch) {
        search = new QLineEdit(listFrame);
        search->setObjectName(prefix + "Search");
        byName = new QRadioButton("Name", listFrame);
        byName->setObjectName(prefix + "OrderByName");
        auto* bySerial = new QRadioButton("Serial", listFrame);
        bySerial->setObjectName(prefix + "OrderBySerial");
        byName->setChecked(true);
        auto* searchRow = new QHBoxLayout;
        searchRow->addWidget(new QLabel("Search", listFrame));
        searchRow->addWidget(search, 1);
        searchRow->addWidget(byName);
        searchRow->addWidget(bySerial);
        listLayout->addLayout(searchRow);
        connect(search, &QLineEdit::textChanged, this, &CodeListPage::refreshList);
        // toggled fires both when Name is checked and when it is unchecked, and choosing Serial
        // unchecks Name, so the Serial button needs no connection of its own.
        connect(byName, &QRadioButton::toggled, this, &CodeListPage::refreshList);
    }
    grid = SearchGrid::make(listFrame, prefix + "Grid");
    listLayout->addWidget(grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(listFrame, 1);

    if (options.digitsOnlyCode)
        KeyFilterEdit::install(code, &KeyFilters::digitsOnly);
    // Each lambda's receiver widget ties the connection's lifetime to that widget.
    connect(code, &QLineEdit::returnPressed, name, [this] { name->setFocus(); });
    connect(name, &QLineEdit::returnPressed, saveButton, [this] { saveButton->setFocus(); });
    connect(saveButton, &QPushButton::clicked, this, &CodeListPage::save);
    connect(buttons.remove, &QPushButton::clicked, this, &CodeListPage::remove);
    connect(clearButton, &QPushButton::clicked, this, &CodeListPage::clear);
    connect(nextButton, &QPushButton::clicked, this, &CodeListPage::next);
    connect(buttons.print, &QPushButton::clicked, this, &CodeListPage::print);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { copyRow(row); });
    setFocusProxy(code);
}

void CodeListPage::refreshList() {
    if (options.nameSearch) {
        // Any order other than Name means the Serial button, which lists by code.
        const auto order = byName->isChecked() ? CodeList::Order::ByName : CodeList::Order::ByCode;
        SearchGrid::show(grid, list.searchList(search->text(), order), ColumnTwips);
    } else {
        SearchGrid::show(grid, list.searchList(), ColumnTwips);
    }
}

void CodeListPage::offerNextCode() {
    const std::optional<long long> next = list.nextCode();
    code->setText(next ? QString::number(*next) : QString());
}

void CodeListPage::save() {
    // Only Added and Replaced refresh the grid and signal the other tabs. A bad code or name
    // returns focus to that box, and Declined and Failed leave the focus where it is.
    switch (list.save(code->text(), name->text())) {
    case CodeList::SaveResult::Added:
    case CodeList::SaveResult::Replaced:
        refreshList();
        Q_EMIT listChanged();
        clearButton->setFocus();
        return;
    case CodeList::SaveResult::BadCode:
        code->setFocus();
        return;
    case CodeList::SaveResult::BadName:
        name->setFocus();
        return;
    case CodeList::SaveResult::Declined:
    case CodeList::SaveResult::Failed:
        return;
    }
}

void CodeListPage::remove() {
    // CodeList is handed a way to refresh this page's grid. On Deleted the page also signals and
    // clears, on BadCode the code box gets focus, and any other result leaves the page as it is.
    const DeleteResult result = list.remove(code->text(), [this] { refreshList(); });
    if (result == DeleteResult::Deleted) {
        Q_EMIT listChanged();
        clear();
    } else if (result == DeleteResult::BadCode) {
        code->setFocus();
    }
}

// Clear puts the next free code in the box rather than emptying it. The name is emptied first, so
// the page is ready for a new entry.
void CodeListPage::clear() {
    name->clear();
    offerNextCode();
    if (options.clearFocusesName)
        name->setFocus();
    else
        code->setFocus();
}

void CodeListPage::next() {
    offerNextCode();
    if (options.nextClearsName)
        name->clear();
}

void CodeListPage::print() {
    // A port is opened for each print and released when this method returns.
    const std::unique_ptr<PrinterPort> port = PrinterPorts::forSession(session);
    list.print(*port);
}

void CodeListPage::copyRow(int row) {
    const QStringList texts = SearchGrid::rowTexts(grid, row);
    // Rows with fewer than two cells are ignored. Column 0 is taken as the code and column 1 as
    // the name.
    if (texts.size() < 2)
        return;
    code->setText(texts[0]);
    name->setText(texts[1]);
}
