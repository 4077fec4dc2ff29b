/*
 * Builds the telephone directory with two tabs. "Find Person" has a search, a grid of the results
 * with their count, and the current entry's details with previous/next stepping; "Add Name" has
 * five boxes and an add button. TelephoneDirectory keeps the found entries and the current
 * position. After each action the window reads them back: showList fills the grid and count and
 * then calls showEntry, which shows the current entry and enables the stepping buttons. On the add
 * page, eventFilter and addBoxKey select box text on focus and move between boxes with Enter, Up
 * and Down.
 */
#include "master/windows/TelephoneDirectoryWindow.h"

#include "data/GridContent.h"
#include "widgets/GridFiller.h"
#include "widgets/WindowFrame.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Tab indices follow the order in which the constructor adds the tabs; tabChanged compares against
// them.
constexpr int FindTab = 0;
constexpr int AddTab = 1;

// A filled triangle pointing left or right, for the stepping buttons.
QIcon arrow(bool right) {
    // A 24 by 24 transparent pixmap with an antialiased navy triangle and no outline.
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    const QPolygonF shape =
        right ? QPolygonF({{7, 4}, {19, 12}, {7, 20}}) : QPolygonF({{17, 4}, {5, 12}, {17, 20}});
    painter.drawPolygon(shape);
    return QIcon(picture);
}

} // namespace

TelephoneDirectoryWindow::TelephoneDirectoryWindow(Session& session, QWidget* parent)
    : QWidget(parent), directory(session) {
    setObjectName("TelephoneDirectoryWindow");
    setWindowTitle("Telephone Directory");

    tabs = new QTabWidget(this);
    // The ampersands give Alt+F and Alt+A to switch tabs.
    tabs->addTab(makeFindPage(), "&Find Person");
    tabs->addTab(makeAddPage(), "&Add Name");
    connect(tabs, &QTabWidget::currentChanged, this, &TelephoneDirectoryWindow::tabChanged);

    auto* closeButton = new QPushButton("&Close", this);
    connect(closeButton, &QPushButton::clicked, this, &TelephoneDirectoryWindow::closeWindow);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(closeButton);

    auto* page = new QVBoxLayout(this);
    page->addWidget(tabs, 1);
    page->addLayout(bottom);

    setFocusProxy(searchBox);
    // The grid is filled with all entries as soon as the window opens.
    showAll();
}

QWidget* TelephoneDirectoryWindow::makeFindPage() {
    auto* page = new QWidget(this);

    auto* searchFrame = new QGroupBox("Search by", page);
    byName = new QRadioButton("Name", searchFrame);
    byAddress = new QRadioButton("Address", searchFrame);
    // The phone option needs no member: search picks PhoneNumber when neither other option is
    // checked.
    auto* byPhone = new QRadioButton("Phone Number", searchFrame);
    byName->setChecked(true);
    searchBox = new QLineEdit(searchFrame);
    searchBox->setObjectName("searchBox");
    // Searching runs only on Enter, not on each keystroke.
    connect(searchBox, &QLineEdit::returnPressed, this, &TelephoneDirectoryWindow::search);
    auto* searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(byName);
    searchRow->addWidget(byAddress);
    searchRow->addWidget(byPhone);
    searchRow->addWidget(searchBox, 1);

    auto* showAllButton = new QPushButton("Show All", page);
    connect(showAllButton, &QPushButton::clicked, this, &TelephoneDirectoryWindow::showAll);
    auto* top = new QHBoxLayout;
    top->addWidget(searchFrame, 1);
    top->addWidget(showAllButton);

    grid = new QTableWidget(page);
    grid->setObjectName("entryGrid");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);

    countLabel = new QLabel(page);
    countLabel->setObjectName("countLabel");

    auto* entry = new QGridLayout;
    const std::array<const char*, 5> captions{"Name", "Address", "Mob No,", "Residence", "Office"};
    const std::array<const char*, 5> names{"nameValue", "addressValue", "mobileValue",
                                           "residenceValue", "officeValue"};
    for (int i = 0; i < 5; ++i) {
        // The details are sunken panels that can be selected with the mouse but not edited.
        values[i] = new QLabel(page);
        values[i]->setObjectName(names[i]);
        values[i]->setFrameShape(QFrame::Panel);
        values[i]->setFrameShadow(QFrame::Sunken);
        values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        entry->addWidget(new QLabel(captions[i], page), i, 0);
        entry->addWidget(values[i], i, 1);
    }
    entry->setColumnStretch(1, 1);

    // Icon-only buttons, named by their tool tips.
    previousButton = new QPushButton(arrow(false), QString(), page);
    previousButton->setObjectName("previousButton");
    previousButton->setToolTip("Previous");
    nextButton = new QPushButton(arrow(true), QString(), page);
    nextButton->setObjectName("nextButton");
    nextButton->setToolTip("Next");
    connect(previousButton, &QPushButton::clicked, this, &TelephoneDirectoryWindow::previous);
    connect(nextButton, &QPushButton::clicked, this, &TelephoneDirectoryWindow::next);
    auto* stepping = new QHBoxLayout;
    stepping->addStretch();
    stepping->addWidget(previousButton);
    stepping->addWidget(nextButton);
    // The stepping buttons sit in row 5, below the five detail rows.
    entry->addLayout(stepping, 5, 0, 1, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addWidget(countLabel);
    layout->addLayout(entry);
    return page;
}

QWidget* TelephoneDirectoryWindow::makeAddPage() {
    auto* page = new QWidget(this);
    auto* layout = new QGridLayout(page);
    const std::array<const char*, 5> captions{"Name", "Address", "Mobile No", "Residence No",
                                              "Office No,"};
    const std::array<const char*, 5> names{"nameBox", "addressBox", "mobileBox", "residenceBox",
                                           "officeBox"};
    for (int i = 0; i < 5; ++i) {
        addBoxes[i] = new QLineEdit(page);
        addBoxes[i]->setObjectName(names[i]);
        // Each box is watched for focus (select all) and for the moving keys.
        addBoxes[i]->installEventFilter(this);
        layout->addWidget(new QLabel(captions[i], page), i, 0);
        layout->addWidget(addBoxes[i], i, 1);
    }
    addButton = new QPushButton("A&dd ", page);
    // The button is watched too, so Up from it returns to the last box.
    addButton->installEventFilter(this);
    connect(addButton, &QPushButton::clicked, this, &TelephoneDirectoryWindow::add);
    layout->addWidget(addButton, 5, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    // The stretch in row 6 keeps the rows at the top of the page.
    layout->setRowStretch(6, 1);
    return page;
}

void TelephoneDirectoryWindow::search() {
    const TelephoneDirectory::SearchBy by = byName->isChecked() ? TelephoneDirectory::SearchBy::Name
                                            : byAddress->isChecked()
                                                ? TelephoneDirectory::SearchBy::Address
                                                : TelephoneDirectory::SearchBy::PhoneNumber;
    directory.search(by, searchBox->text());
    showList();
}

void TelephoneDirectoryWindow::showAll() {
    directory.showAll();
    showList();
}

void TelephoneDirectoryWindow::showList() {
    GridContent content;
    content.headings = QStringList{"name", "Address", "Mob", "Res", "Office"};
    for (const PhoneEntry& each : directory.found())
        content.rows << QStringList{each.name, each.address, each.mobile, each.residence,
                                    each.office};
    // The five widths are given in twips and converted to pixels.
    GridFiller::show(grid, content,
                     {GridFiller::pixels(2000), GridFiller::pixels(3000), GridFiller::pixels(1500),
                      GridFiller::pixels(1300), GridFiller::pixels(1300)});
    // The count is taken from the directory, not from the grid's row count.
    countLabel->setText("Total Records displayed :   " + QString::number(directory.shownCount()));
    showEntry();
}

void TelephoneDirectoryWindow::showEntry() {
    const std::optional<PhoneEntry>& entry = directory.shownEntry();
    // With no current entry, all five details are blanked.
    const std::array<QString, 5> texts =
        entry ? std::array<QString, 5>{entry->name, entry->address, entry->mobile, entry->residence,
                                       entry->office}
              : std::array<QString, 5>{};
    for (int i = 0; i < 5; ++i)
        values[i]->setText(texts[i]);
    // The stepping buttons are enabled as the directory reports, so stepping cannot go past either
    // end of what it allows.
    nextButton->setEnabled(directory.nextEnabled());
    previousButton->setEnabled(directory.previousEnabled());
}

void TelephoneDirectoryWindow::next() {
    directory.next();
    showEntry();
}

void TelephoneDirectoryWindow::previous() {
    directory.previous();
    showEntry();
}

void TelephoneDirectoryWindow::add() {
    PhoneEntry typed{addBoxes[0]->text(), addBoxes[1]->text(), addBoxes[2]->text(),
                     addBoxes[3]->text(), addBoxes[4]->text()};
    // If the directory refuses the entry, the boxes keep their text for correcting.
    if (!directory.add(typed))
        return;
    for (QLineEdit* box : addBoxes)
        box->clear();
    addBoxes[0]->setFocus();
}

void TelephoneDirectoryWindow::tabChanged(int index) {
    if (index == AddTab) {
        addBoxes[0]->setFocus();
        // Opening the add tab selects the name box's text, so typing replaces it.
        addBoxes[0]->selectAll();
    } else if (index == FindTab) {
        searchBox->setFocus();
    }
}

void TelephoneDirectoryWindow::closeWindow() {
    WindowFrame::close(this);
}

bool TelephoneDirectoryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // Only line edits select their text. The add button fails the cast and is left alone.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->selectAll();
    } else if (event->type() == QEvent::KeyPress &&
               addBoxKey(watched, static_cast<QKeyEvent*>(event)->key())) {
        // A key handled by addBoxKey is consumed.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Enter and Down move to the next box (the last one to "A&dd "), Up to the one before.
bool TelephoneDirectoryWindow::addBoxKey(QObject* box, int key) {
    // The five boxes followed by the add button, in the order the keys move through.
    std::array<QWidget*, 6> order{};
    std::copy(addBoxes.begin(), addBoxes.end(), order.begin());
    order[5] = addButton;
    const auto at = std::find(order.begin(), order.end(), box);
    // Any other watched object is not handled.
    if (at == order.end())
        return false;
    const bool onButton = at + 1 == order.end();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        // On the button, Down is consumed and goes nowhere. Enter is passed on to the button
        // itself.
        if (onButton)
            return key == Qt::Key_Down;
        (*(at + 1))->setFocus();
        return true;
    case Qt::Key_Up:
        // Up on the first box is consumed and the focus stays there.
        if (at != order.begin())
            (*(at - 1))->setFocus();
        return true;
    default:
        return false;
    }
}
