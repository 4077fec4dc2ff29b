/*
 * Builds the customer tab of the addition card: an entry frame with code, name, address and area
 * over a "Search List" grid, wired to a CustomerList that does the reading, saving, deleting and
 * printing. currentSearch turns the search box and the two radio pairs into a
 * CustomerList::Search, and refreshList hands PagedGrid a lambda that fetches a page of that
 * search for a given offset. Save and delete pass CustomerList a callback that refreshes the grid,
 * and for delete also clears the entry. A double-clicked row is copied back into the entry boxes.
 * The event filter selects box text on focus, sends Enter from the area list to the save button
 * and keeps typed characters away from the list.
 */
#include "master/windows/CustomerPage.h"

#include "base/EnterKey.h"
#include "master/windows/EntryButtons.h"

#include "base/Session.h"
#include "data/Database.h"
#include "data/SqlError.h"
#include "master/AreaEntry.h"
#include "master/CardMessages.h"
#include "master/windows/SearchGrid.h"
#include "printing/PrinterPort.h"
#include "printing/PrinterPorts.h"
#include "widgets/ListFiller.h"
#include "widgets/PagedGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Widths in twips of the five customer grid columns; SearchGrid::widths turns them into pixels for
// PagedGrid. copyRow reads the first four cells as code, name, address and area code.
const QList<int> CustomerColumnTwips{500, 2200, 2500, 800, 300};

QLineEdit* edit(const QString& objectName, QWidget* parent) {
    auto* each = new QLineEdit(parent);
    each->setObjectName(objectName);
    return each;
}

// A key that would type into the list; the list's own search would pick an area by it.
bool typesText(const QKeyEvent& key) {
    // Chords with Ctrl, Alt or Meta type nothing, so they are left to the list.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    // Only printable characters count. A space, control characters and DEL return false, so they
    // still reach the list.
    return !text.isEmpty() && text.front() > QChar(' ') && text.front() != QChar(127);
}

} // namespace

CustomerPage::CustomerPage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), list(session) {
    setObjectName("customerPage");

    auto* frame = new QGroupBox("Customer", this);
    auto* entry = new QGridLayout(frame);
    code = edit("customerCode", frame);
    name = edit("customerName", frame);
    address = edit("customerAddress", frame);
    area = new QComboBox(frame);
    area->setObjectName("customerArea");
    // The list starts with the general area alone; refillAreas replaces it with the areas read
    // from the database.
    area->addItem(AreaEntry::general());
    auto* nextButton = EntryButtons::make(">>", frame);
    entry->addWidget(new QLabel("Code", frame), 0, 0);
    entry->addWidget(code, 0, 1);
    entry->addWidget(nextButton, 0, 2);
    entry->addWidget(new QLabel("Name", frame), 1, 0);
    entry->addWidget(name, 1, 1, 1, 2);
    entry->addWidget(new QLabel("Address", frame), 2, 0);
    entry->addWidget(address, 2, 1, 1, 2);
    entry->addWidget(new QLabel("Area", frame), 3, 0);
    entry->addWidget(area, 3, 1, 1, 2);

    // The button row goes in grid row 4, under the four entry rows.
    const EntryButtons buttons = EntryButtons::addTo(entry, 4, frame, "Save / Add");
    saveButton = buttons.save;
    clearButton = buttons.clear;

    auto* listFrame = new QGroupBox("Search List", this);
    auto* listLayout = new QVBoxLayout(listFrame);
    search = edit("customerSearch", listFrame);
    auto* searchByName = new QRadioButton("Name", listFrame);
    searchByName->setObjectName("customerSearchByName");
    searchByArea = new QRadioButton("Area", listFrame);
    searchByArea->setObjectName("customerSearchByArea");
    auto* orderByName = new QRadioButton("Name", listFrame);
    orderByName->setObjectName("customerOrderByName");
    orderBySerial = new QRadioButton("Serial No", listFrame);
    orderBySerial->setObjectName("customerOrderBySerial");
    // Two groups, since both pairs live in one frame.
    auto* searchGroup = new QButtonGroup(listFrame);
    searchGroup->addButton(searchByName);
    searchGroup->addButton(searchByArea);
    auto* orderGroup = new QButtonGroup(listFrame);
    orderGroup->addButton(orderByName);
    orderGroup->addButton(orderBySerial);
    // Searching and ordering both start by name.
    searchByName->setChecked(true);
    orderByName->setChecked(true);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel("Search", listFrame));
    searchRow->addWidget(search, 1);
    searchRow->addWidget(searchByName);
    searchRow->addWidget(searchByArea);
    searchRow->addSpacing(12);
    searchRow->addWidget(new QLabel("Order", listFrame));
    searchRow->addWidget(orderByName);
    searchRow->addWidget(orderBySerial);
    listLayout->addLayout(searchRow);
    grid = SearchGrid::make(listFrame, "customerGrid");
    // PagedGrid shows CustomerList::PageRows rows at a time and asks refreshList's lambda for each
    // page.
    pages = new PagedGrid(grid, CustomerList::PageRows, SearchGrid::widths(CustomerColumnTwips));
    listLayout->addWidget(grid);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(listFrame, 1);

    // Enter in each box moves on to the next. Enter on the area list is handled in eventFilter,
    // since a combo box has no returnPressed.
    connect(code, &QLineEdit::returnPressed, name, [this] { name->setFocus(); });
    connect(name, &QLineEdit::returnPressed, address, [this] { address->setFocus(); });
    connect(address, &QLineEdit::returnPressed, area, [this] { area->setFocus(); });
    // The code box is not watched, so it does not select its text on focus the way these do.
    for (QWidget* watched : std::initializer_list<QWidget*>{name, address, area})
        watched->installEventFilter(this);
    setTabOrder(area, saveButton);

    connect(saveButton, &QPushButton::clicked, this, &CustomerPage::save);
    connect(buttons.remove, &QPushButton::clicked, this, &CustomerPage::remove);
    connect(clearButton, &QPushButton::clicked, this, &CustomerPage::clear);
    connect(nextButton, &QPushButton::clicked, this, &CustomerPage::offerNextCode);
    connect(buttons.print, &QPushButton::clicked, this, &CustomerPage::print);
    // Every change of the search text fills the list again. searchByChosen blocks this signal
    // while it clears the box.
    connect(search, &QLineEdit::textChanged, this, &CustomerPage::refreshList);
    // The buttons of each pair are exclusive, so any change of choice toggles searchByArea or
    // orderBySerial. Each switch therefore runs its slot exactly once.
    connect(searchByArea, &QRadioButton::toggled, this, &CustomerPage::searchByChosen);
    connect(orderBySerial, &QRadioButton::toggled, this, &CustomerPage::refreshList);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { copyRow(row); });
    // Focusing the page puts the cursor in the code box.
    setFocusProxy(code);
}

bool CustomerPage::eventFilter(QObject* watched, QEvent* event) {
    // A focus on name or address selects its whole text, so typing replaces it.
    if (event->type() == QEvent::FocusIn && watched != area) {
        // Deferred, since a click that gives the focus places the cursor afterwards.
        auto* box = static_cast<QLineEdit*>(watched);
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
        // False lets the box still receive the focus event.
        return false;
    }
    if (event->type() != QEvent::KeyPress || watched != area)
        return QWidget::eventFilter(watched, event);
    const auto& key = *static_cast<QKeyEvent*>(event);
    // Enter on the area list moves to "Save / Add". It is consumed, so the combo box does not act
    // on it.
    if (EnterKey::is(key.key())) {
        saveButton->setFocus();
        return true;
    }
    // Printable characters are swallowed, so the list's own search cannot pick an area. Arrow keys
    // pass through and still step through the areas.
    return typesText(key);
}

CustomerList::Search CustomerPage::currentSearch() const {
    CustomerList::Search chosen;
    chosen.text = search->text();
    chosen.by =
        searchByArea->isChecked() ? CustomerList::SearchBy::Area : CustomerList::SearchBy::Name;
    chosen.order =
        orderBySerial->isChecked() ? CustomerList::Order::ByCode : CustomerList::Order::ByName;
    return chosen;
}

void CustomerPage::refreshList() {
    // The search is captured by value when refreshList runs, so later page fetches keep those
    // criteria even if the boxes change in between.
    pages->show(
        [this, search = currentSearch()](int offset) { return list.searchList(search, offset); });
}

void CustomerPage::refillAreas() {
    try {
        // A false result from ListFiller::fill leads to the list being reset to the general area
        // alone.
        if (!ListFiller::fill(area, Database(session), AreaEntry::listSql(), {}, true, false)) {
            // No area left: nothing stale may stay pickable.
            area->clear();
            area->addItem(AreaEntry::general());
        }
    } catch (const SqlError& error) {
        // A failed statement is reported through the session's prompter and is not thrown on.
        CardMessages::statementFailed(session.prompter(), error);
    }
}

void CustomerPage::searchByChosen() {
    {
        // The blocker lives only in this scope. Clearing the box then does not trigger a refresh,
        // and the single refresh follows once the block has ended.
        const QSignalBlocker quiet(search);
        search->clear();
    }
    refreshList();
}

void CustomerPage::save() {
    const CustomerList::Entry entry{code->text(), name->text(), address->text(),
                                    area->currentText()};
    // The focus goes to the first field CustomerList rejected. After a save it goes to Clear, so
    // Enter starts the next entry. On Failed the focus stays where it is.
    switch (list.save(entry, [this] { refreshList(); })) {
    case CustomerList::SaveResult::Saved:
        clearButton->setFocus();
        return;
    case CustomerList::SaveResult::BadCode:
        code->setFocus();
        return;
    case CustomerList::SaveResult::BadName:
        name->setFocus();
        return;
    case CustomerList::SaveResult::BadAddress:
        address->setFocus();
        return;
    case CustomerList::SaveResult::Failed:
        return;
    }
}

void CustomerPage::remove() {
    // Only the callback refreshes and clears. On a BadCode result the code box takes the focus so
    // it can be corrected.
    const DeleteResult result = list.remove(code->text(), [this] {
        refreshList();
        clear();
    });
    if (result == DeleteResult::BadCode)
        code->setFocus();
}

void CustomerPage::clear() {
    name->clear();
    address->clear();
    // The code box is filled with the next code. If CustomerList offers none, it is left blank.
    offerNextCode();
    area->setCurrentIndex(0);
    code->setFocus();
}

void CustomerPage::offerNextCode() {
    const std::optional<long long> next = list.nextCode();
    code->setText(next ? QString::number(*next) : QString());
}

void CustomerPage::print() {
    // The port is owned here for the length of the print and released when the method returns.
    const std::unique_ptr<PrinterPort> port = PrinterPorts::forSession(session);
    list.print(currentSearch(), *port);
}

void CustomerPage::copyRow(int row) {
    const QStringList texts = SearchGrid::rowTexts(grid, row);
    // A row with fewer than four cells is ignored.
    if (texts.size() < 4)
        return;
    code->setText(texts[0]);
    name->setText(texts[1]);
    address->setText(texts[2]);
    // A non-numeric area cell converts to 0 and is then looked up like any other code.
    pickArea(texts[3].toLongLong());
}

// Selects the first listed area whose code matches. If none matches, index 0 is selected.
void CustomerPage::pickArea(long long areaCode) {
    for (int i = 0; i < area->count(); ++i) {
        if (AreaEntry::code(area->itemText(i)) == areaCode) {
            area->setCurrentIndex(i);
            return;
        }
    }
    area->setCurrentIndex(0);
}
