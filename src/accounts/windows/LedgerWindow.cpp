/*
 * Builds the ledger window's controls and turns keys, tab changes and date changes into calls on
 * `logic`, then paints what it returns. A code typed and confirmed with Enter goes to `lookUp`:
 * one match is accepted at once, several open the pick list that the code field's keys then drive,
 * and none clears the name. Accepting enables Find, and `find` shows the book's first page, either
 * as rows in the grid with a total line or as the net-position panel; both sit in one stacked
 * widget. The `quiet` flag stops `pageChosen` from reacting while the window itself sets or
 * rebuilds the page tabs.
 */
#include "accounts/windows/LedgerWindow.h"

#include "base/EnterKey.h"
#include "base/Session.h"
#include "widgets/ReportGrid.h"
#include "widgets/ReportWindow.h"
#include "widgets/WindowFrame.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Indexes into `views`; they hold only because `build` adds the grid page first and the panel
// second.
constexpr int GridView = 0;
constexpr int PanelView = 1;
// Caption and text rows made in the panel; `showPanel` hides the rows a position does not fill,
// and a position with more figures than this shows only the first six.
constexpr int PanelFigures = 6;

QDateEdit* ledgerDatePicker(QWidget* parent, const QDate& date) {
    auto* picker = new QDateEdit(date, parent);
    picker->setDisplayFormat("dd-MM-yyyy");
    picker->setCalendarPopup(true);
    // A typed date counts once it is complete, not at every digit.
    picker->setKeyboardTracking(false);
    return picker;
}

} // namespace

// `bookChosen(0)` runs after `build` because it needs every widget; the tab signals are connected
// after the book tabs are added, so filling `books` does not call it early. The focus proxy sends
// focus given to the window into the code field.
LedgerWindow::LedgerWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session) {
    setWindowTitle("Ledger");
    build();
    bookChosen(0);
    setFocusProxy(code);
}

void LedgerWindow::build() {
    // The three boxes show where the typing goes.
    setStyleSheet("QLineEdit#code:focus, QDateEdit:focus { background: #ffffa0; }");

    auto* basic = new QGroupBox("Basic Information", this);
    auto* fields = new QGridLayout(basic);
    code = new QLineEdit(basic);
    code->setObjectName("code");
    code->setMaxLength(Ledger::CodeLength);
    nameLine = new QLabel(basic);
    nameLine->setObjectName("name");
    nameLine->setMinimumWidth(300);
    from = ledgerDatePicker(basic, logic.period().from);
    from->setObjectName("from");
    to = ledgerDatePicker(basic, logic.period().to);
    to->setObjectName("to");
    // Find stays disabled until `accept` sees that the logic has a chosen account.
    findButton = new QPushButton("&Find", basic);
    findButton->setObjectName("find");
    findButton->setEnabled(false);
    fields->addWidget(new QLabel("Code", basic), 0, 0);
    fields->addWidget(code, 0, 1);
    fields->addWidget(new QLabel("From:", basic), 0, 2);
    fields->addWidget(from, 0, 3);
    fields->addWidget(new QLabel("To :", basic), 0, 4);
    fields->addWidget(to, 0, 5);
    fields->addWidget(findButton, 0, 6);
    fields->addWidget(new QLabel("Name:", basic), 1, 0);
    fields->addWidget(nameLine, 1, 1, 1, 5);
    // The empty stretch column keeps the fields packed to the left.
    fields->setColumnStretch(7, 1);

    books = new QTabBar(this);
    books->setObjectName("books");
    for (const QString& caption : Ledger::bookCaptions())
        books->addTab(caption);
    pages = new QTabBar(this);
    pages->setObjectName("pages");

    views = new QStackedWidget(this);
    auto* gridPage = new QWidget(views);
    auto* gridLayout = new QVBoxLayout(gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid = new ReportGrid(gridPage);
    grid->setObjectName("grid");
    totalLine = new QLabel(gridPage);
    totalLine->setObjectName("total");
    totalLine->setStyleSheet("font-weight: bold;");
    gridLayout->addWidget(grid, 1);
    gridLayout->addWidget(totalLine);
    views->addWidget(gridPage);
    views->addWidget(buildPanel());

    detailsButton = new QPushButton("Show Details", this);
    detailsButton->setObjectName("details");
    exitButton = new QPushButton("&Exit", this);
    exitButton->setObjectName("exit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(detailsButton);
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(basic);
    layout->addWidget(books);
    layout->addWidget(pages);
    layout->addWidget(views, 1);
    layout->addLayout(buttons);

    // The pick list opens over the window under the code field.
    picks = new QTableWidget(this);
    picks->setObjectName("picks");
    picks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    picks->setSelectionBehavior(QAbstractItemView::SelectRows);
    picks->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no focus of its own, the list leaves the keyboard in the code field, whose event filter
    // drives it with Up, Down, Enter and Esc.
    picks->setFocusPolicy(Qt::NoFocus);
    picks->verticalHeader()->hide();
    // Per-item scrolling makes the scroll bar's value a row index, which `showPickList` sets from
    // `list.top()`.
    picks->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    picks->hide();

    code->installEventFilter(this);
    from->installEventFilter(this);
    to->installEventFilter(this);
    connect(findButton, &QPushButton::clicked, this, &LedgerWindow::find);
    connect(books, &QTabBar::currentChanged, this, &LedgerWindow::bookChosen);
    connect(pages, &QTabBar::currentChanged, this, &LedgerWindow::pageChosen);
    connect(from, &QDateEdit::dateChanged, this, &LedgerWindow::datesChanged);
    connect(to, &QDateEdit::dateChanged, this, &LedgerWindow::datesChanged);
    connect(detailsButton, &QPushButton::clicked, this, &LedgerWindow::showDetails);
    connect(exitButton, &QPushButton::clicked, this, &LedgerWindow::exit);
}

QWidget* LedgerWindow::buildPanel() {
    auto* panel = new QGroupBox(views);
    panel->setObjectName("panel");
    auto* figures = new QGridLayout(panel);
    panelNameCaption = new QLabel(panel);
    panelName = new QLabel(panel);
    panelName->setObjectName("panelName");
    panelName->setStyleSheet("font-weight: bold;");
    figures->addWidget(panelNameCaption, 0, 0);
    figures->addWidget(panelName, 0, 1);
    for (int i = 0; i < PanelFigures; ++i) {
        auto* caption = new QLabel(panel);
        auto* text = new QLabel(panel);
        text->setObjectName(QString("figure%1").arg(i + 1));
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setMinimumWidth(160);
        figures->addWidget(caption, i + 1, 0);
        figures->addWidget(text, i + 1, 1);
        figureCaptions << caption;
        figureTexts << text;
    }
    figures->setColumnStretch(2, 1);
    figures->setRowStretch(PanelFigures + 1, 1);
    return panel;
}

// Only key presses are handled; a handled key returns true so the widget never sees it. Enter
// walks from `from` to `to`, and from `to` to Find when an account is chosen, otherwise back to
// the code.
bool LedgerWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == code)
        return codeKey(key) || QWidget::eventFilter(watched, event);
    if (watched == from && EnterKey::is(key)) {
        to->setFocus();
        return true;
    }
    if (watched == to && EnterKey::is(key)) {
        if (logic.findEnabled())
            findButton->setFocus();
        else
            code->setFocus();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Keys in the code field: Enter looks up; while the pick list is open, Up, Down, Enter and
// Esc are its keys.
bool LedgerWindow::codeKey(int key) {
    // While the list is open these four keys belong to it; any other key falls through, and with
    // the list closed Esc and arrows reach the field untouched.
    if (logic.pickList().isOpen()) {
        switch (key) {
        case Qt::Key_Up:
            logic.pickUp();
            showPickList();
            return true;
        case Qt::Key_Down:
            logic.pickDown();
            showPickList();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Taking a pick closes the list, so `showPickList` hides it; `accept` then fills the
            // code and name only if the pick gave a usable account.
            logic.takePick();
            showPickList();
            accept();
            return true;
        case Qt::Key_Escape:
            logic.closePick();
            showPickList();
            return true;
        default:
            break;
        }
    }
    if (EnterKey::is(key)) {
        lookUp();
        return true;
    }
    return false;
}

void LedgerWindow::lookUp() {
    // A blank code is ignored rather than looked up.
    if (code->text().trimmed().isEmpty())
        return;
    switch (logic.lookUp(code->text())) {
    case Ledger::Found::One:
        accept();
        break;
    case Ledger::Found::Several:
        showPickList();
        break;
    case Ledger::Found::Nothing:
        nameLine->clear();
        findButton->setEnabled(false);
        // Selecting the text lets the next typing replace the code that found nothing.
        code->selectAll();
        code->setFocus();
        break;
    }
}

// Rebuilds the whole table from `logic` on each call, or hides it when the list is closed.
void LedgerWindow::showPickList() {
    const PickList<LedgerEntry>& list = logic.pickList();
    if (!list.isOpen()) {
        picks->hide();
        return;
    }
    const QStringList headings =
        logic.pickHeading().split(QRegularExpression("\\s{2,}"), Qt::SkipEmptyParts);
    picks->clear();
    picks->setColumnCount(int(headings.size()));
    picks->setHorizontalHeaderLabels(headings);
    picks->setRowCount(list.count());
    for (int row = 0; row < list.count(); ++row) {
        const QStringList& texts = list.at(row).texts;
        // Texts beyond the last heading are dropped.
        for (int column = 0; column < texts.size() && column < headings.size(); ++column) {
            auto* item = new QTableWidgetItem(texts[column]);
            // The amounts and stock: the last column, and an item's trade price.
            const bool number = column + 1 == headings.size() ||
                                (logic.book() == Ledger::Book::Item && column == 2);
            if (number)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            picks->setItem(row, column, item);
        }
    }
    picks->resizeColumnsToContents();
    picks->resizeRowsToContents();
    // The name takes what the other columns leave of the list's width.
    picks->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The height fits exactly the visible rows: a 24-pixel header, 20-pixel rows, 8 visible and a
    // 1-pixel frame give 24 + 160 + 2 = 186. The width stops at 760 or at the window's right edge,
    // whichever is nearer.
    const int rowHeight = picks->rowHeight(0);
    const QPoint under = code->mapTo(this, QPoint(0, code->height()));
    picks->setGeometry(under.x(), under.y(), std::min(width() - under.x(), 760),
                       picks->horizontalHeader()->height() + rowHeight * list.visibleCount() +
                           2 * picks->frameWidth());
    // The logic's cursor and top row decide the selection and scroll, so the table mirrors its
    // state rather than keeping its own.
    picks->setCurrentCell(list.cursor(), 0);
    picks->verticalScrollBar()->setValue(list.top());
    picks->show();
    picks->raise();
}

// Does nothing unless the logic reports an account chosen.
void LedgerWindow::accept() {
    if (!logic.findEnabled())
        return;
    code->setText(logic.codeText());
    nameLine->setText(logic.name());
    findButton->setEnabled(true);
    findButton->setFocus();
}

// Switching books resets the code, name, grid, total and panel and returns to the grid view. The
// page tabs are rebuilt under `quiet`, since removing, adding and selecting tabs emit
// `currentChanged`, which would otherwise call `pageChosen` mid-rebuild. "Show Details" exists
// only for the party book.
void LedgerWindow::bookChosen(int index) {
    logic.setBook(static_cast<Ledger::Book>(index));
    logic.closePick();
    showPickList();
    code->clear();
    nameLine->clear();
    findButton->setEnabled(false);
    quiet = true;
    while (pages->count() > 0)
        pages->removeTab(0);
    for (Ledger::Page page : Ledger::pages(logic.book()))
        pages->addTab(Ledger::pageCaption(page));
    pages->setCurrentIndex(0);
    quiet = false;
    grid->clear();
    totalLine->clear();
    totalLine->hide();
    showPanel(Ledger::emptyNetPosition(logic.book()));
    views->setCurrentIndex(GridView);
    detailsButton->setVisible(logic.book() == Ledger::Book::Party);
    code->setFocus();
}

void LedgerWindow::pageChosen(int index) {
    // An index below zero arrives when the last tab is removed.
    if (quiet || index < 0)
        return;
    if (!logic.findEnabled()) {
        code->setFocus();
        return;
    }
    showPage(Ledger::pages(logic.book()).value(index));
}

// The page tab is set to the first under `quiet` and the page is shown directly, because setting
// an index that is already current emits nothing.
void LedgerWindow::find() {
    if (!logic.findEnabled())
        return;
    quiet = true;
    pages->setCurrentIndex(0);
    quiet = false;
    showPage(Ledger::pages(logic.book()).first());
}

void LedgerWindow::showPage(Ledger::Page page) {
    // The panel is switched to even when no position comes back, and then keeps its previous
    // figures.
    if (Ledger::isNetPosition(page)) {
        if (const std::optional<LedgerNetPosition> position = logic.netPosition())
            showPanel(*position);
        views->setCurrentIndex(PanelView);
        return;
    }
    views->setCurrentIndex(GridView);
    const std::optional<ReportResult> rows = logic.read(page);
    // When nothing could be read, the grid keeps the rows it showed before.
    if (!rows)
        return;
    grid->showRows(*rows);
    const QString total = Ledger::totalLine(page, *rows);
    totalLine->setText(total);
    // Pages whose total line is empty show no total label.
    totalLine->setVisible(!total.isEmpty());
}

void LedgerWindow::showPanel(const LedgerNetPosition& position) {
    panelNameCaption->setText(position.nameCaption);
    panelName->setText(position.name);
    for (int i = 0; i < PanelFigures; ++i) {
        // Rows past the position's figures are emptied and hidden, so a shorter position leaves no
        // stale figures.
        const bool shown = i < position.figures.size();
        figureCaptions[i]->setVisible(shown);
        figureTexts[i]->setVisible(shown);
        figureCaptions[i]->setText(shown ? position.figures[i].caption : QString());
        figureTexts[i]->setText(shown ? position.figures[i].text : QString());
    }
}

void LedgerWindow::datesChanged() {
    // A new period reruns `find` only when `setPeriod` returns true.
    if (logic.setPeriod(from->date(), to->date()))
        find();
}

void LedgerWindow::showDetails() {
    // The party statement needs the party book and a chosen account; otherwise focus just returns
    // to the code.
    if (logic.book() != Ledger::Book::Party || !logic.findEnabled()) {
        code->setFocus();
        return;
    }
    reportWindow = ReportWindow::open(this, session, Ledger::partyDetail(), logic.parameters());
}

void LedgerWindow::exit() {
    // The frame is closed before `exitChosen` is emitted, so listeners see the window already
    // closing.
    WindowFrame::close(this);
    Q_EMIT exitChosen();
}

void LedgerWindow::closeEvent(QCloseEvent* event) {
    // Clears this window's flag in the session on any close, not only through "&Exit".
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
