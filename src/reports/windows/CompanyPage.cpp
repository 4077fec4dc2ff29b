/*
 * Builds the company tab: a name filter over a read-only company grid, a number and name entry
 * with add and delete buttons, and a company list whose chosen company's items fill a second grid.
 * Typing in the filter refills the company grid, and activating a list entry shows that company's
 * items. Enter in the number looks the name up, and Enter in a non-blank name moves focus to "Add
 * &New". Adding and deleting go through `CompanyRegister`, whose outcome decides the next step.
 * After a change `refreshAfterChange` rebuilds the list and keeps the same company chosen, then
 * refreshes both grids and proposes the next number.
 */
#include "reports/windows/CompanyPage.h"

#include "base/EnterKey.h"
#include "base/KeyFilters.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The company whose items show at opening.
constexpr long long FirstShownCompany = 1;

// Both grids are built the same way: no in-place editing, and a click selects the whole row.
QTableWidget* companyTable(QWidget* parent, const QString& objectName) {
    auto* table = new QTableWidget(parent);
    table->setObjectName(objectName);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    return table;
}

// The grid's widths as designed, each widened to what its column shows.
void showReadable(QTableWidget* table, const GridContent& content, const QList<int>& twips) {
    // The designed widths come in twips and are turned into pixels before the grid is filled.
    QList<int> widths;
    for (int width : twips)
        widths << GridFiller::pixels(width);
    GridFiller::show(table, content, widths);
    // A column is never made narrower than designed; it only widens to its contents plus 8 pixels.
    // For example, a designed 60 with contents of 70 becomes 78, while contents of 40 give 48 and
    // the column stays at 60.
    for (int column = 0; column < table->columnCount(); ++column) {
        const int designed = table->columnWidth(column);
        table->resizeColumnToContents(column);
        table->setColumnWidth(column, std::max(designed, table->columnWidth(column) + 8));
    }
}

} // namespace

CompanyPage::CompanyPage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), companies(session) {
    auto* sides = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* filterRow = new QHBoxLayout;
    auto* filterCaption = new QLabel("Name", this);
    filter = new QLineEdit(this);
    filter->setObjectName("filter");
    filterCaption->setBuddy(filter);
    filterRow->addWidget(filterCaption);
    filterRow->addWidget(filter, 1);
    left->addLayout(filterRow);
    companiesShown = companyTable(this, "companyGrid");
    left->addWidget(companiesShown, 1);

    auto* entry = new QGroupBox(this);
    auto* entryRows = new QGridLayout(entry);
    number = new QLineEdit(entry);
    number->setObjectName("number");
    // The number box takes its keys through `KeyFilters::digitsOnly`.
    KeyFilterEdit::install(number, KeyFilters::digitsOnly);
    name = new QLineEdit(entry);
    name->setObjectName("name");
    auto* numberCaption = new QLabel("S.No", entry);
    auto* nameCaption = new QLabel("Name", entry);
    numberCaption->setBuddy(number);
    nameCaption->setBuddy(name);
    addNew = new QPushButton("Add &New", entry);
    remove = new QPushButton("Delete Company", entry);
    entryRows->addWidget(numberCaption, 0, 0);
    entryRows->addWidget(number, 0, 1);
    entryRows->addWidget(nameCaption, 1, 0);
    entryRows->addWidget(name, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addNew);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    entryRows->addLayout(buttons, 2, 1);
    entryRows->setColumnStretch(1, 1);
    left->addWidget(entry);
    sides->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    auto* listCaption = new QLabel("Company List", this);
    list = new QComboBox(this);
    list->setObjectName("companyList");
    list->setMinimumContentsLength(30);
    listCaption->setBuddy(list);
    right->addWidget(listCaption);
    right->addWidget(list);
    itemsShown = companyTable(this, "itemGrid");
    right->addWidget(itemsShown, 1);
    sides->addLayout(right, 3);

    // Enter in these two boxes is handled by this page's `eventFilter`.
    number->installEventFilter(this);
    name->installEventFilter(this);
    connect(filter, &QLineEdit::textChanged, this, [this] { showCompanies(); });
    // Each list entry carries its company number as item data, set in `fillList`.
    connect(list, &QComboBox::activated, this,
            [this](int index) { showItems(list->itemData(index).toLongLong()); });
    connect(name, &QLineEdit::editingFinished, this,
            [this] { name->setText(name->text().trimmed()); });
    connect(addNew, &QPushButton::clicked, this, [this] { addCompany(); });
    connect(remove, &QPushButton::clicked, this, [this] { deleteCompany(); });

    // The first fill uses an empty filter. Company `FirstShownCompany` is chosen in the list only
    // if it exists, yet its items are asked for either way.
    showCompanies();
    fillList(FirstShownCompany);
    showItems(FirstShownCompany);
    // The number box starts with the register's proposed number, ready for a new company.
    number->setText(QString::number(companies.proposedNumber()));
}

void CompanyPage::showCompanies() {
    showReadable(companiesShown, CompanyRegister::grid(companies.companies(filter->text())),
                 {800, 5220});
}

void CompanyPage::fillList(std::optional<long long> chosen) {
    // The list is cleared and refilled from every company, so entries removed from the register
    // disappear.
    list->clear();
    for (const CompanyRegister::Company& company : companies.companies())
        list->addItem(CompanyRegister::listEntry(company), company.number);
    // The company whose items show, or none chosen when the list lacks it.
    list->setCurrentIndex(chosen ? list->findData(*chosen) : -1);
}

void CompanyPage::showItems(long long company) {
    showReadable(itemsShown, companies.items(company), {700, 2500, 500});
}

// Text that gives no number, or a number with no company, blanks the name. Focus then moves to the
// name with its text selected, so typing replaces it.
void CompanyPage::lookUp() {
    const std::optional<long long> typed = CompanyRegister::numberOf(number->text());
    const std::optional<QString> found = typed ? companies.nameOf(*typed) : std::nullopt;
    name->setText(found.value_or(QString()));
    name->setFocus();
    name->selectAll();
}

void CompanyPage::addCompany() {
    // The name is trimmed here as well, because this public method can run without
    // `editingFinished` having fired.
    name->setText(name->text().trimmed());
    const CompanyRegister::Outcome outcome = companies.add(number->text(), name->text());
    using Outcome = CompanyRegister::Outcome;
    // Only an added or renamed company changes what the page shows. A declined entry sends the
    // cursor back to the number, and any other outcome leaves the page as it is.
    if (outcome == Outcome::Added || outcome == Outcome::Renamed)
        refreshAfterChange();
    else if (outcome == Outcome::Declined)
        selectNumber();
}

void CompanyPage::deleteCompany() {
    // Any outcome other than `Deleted` leaves the page untouched.
    if (companies.remove(number->text()) == CompanyRegister::Outcome::Deleted)
        refreshAfterChange();
}

void CompanyPage::refreshAfterChange() {
    // The chosen company is remembered by number, because refilling the list resets its current
    // index.
    const QVariant chosen = list->currentData();
    fillList(chosen.isValid() ? std::optional<long long>(chosen.toLongLong()) : std::nullopt);
    showCompanies();
    // Items are shown again only when the remembered company is still in the list.
    if (list->currentIndex() >= 0)
        showItems(list->currentData().toLongLong());
    // Adding or deleting can change the next free number, so it is asked for again.
    number->setText(QString::number(companies.proposedNumber()));
    selectNumber();
}

void CompanyPage::selectNumber() {
    number->setFocus();
    number->selectAll();
}

bool CompanyPage::eventFilter(QObject* watched, QEvent* event) {
    // Only Enter key presses are taken over; every other event goes on to `QWidget`.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!EnterKey::is(key->key()))
        return QWidget::eventFilter(watched, event);
    if (watched == number) {
        lookUp();
        // Returning true consumes the Enter, so it does nothing further in the box.
        return true;
    }
    if (watched == name) {
        // Enter on a blank name is still consumed, but focus stays in the name.
        if (!name->text().trimmed().isEmpty())
            addNew->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
