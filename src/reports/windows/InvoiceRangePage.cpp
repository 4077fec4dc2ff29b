/*
 * Builds a page with three range boxes, three report groups that each have a show button and a
 * print button, and a statement line, then routes clicks and key presses to `InvoiceRangeCommands`
 * and `InvoiceRangeKeys`. Each command button is stored in `commandButtons` with its `Place`, so
 * `command()` and `widgetAt()` can turn a `Place` back into a widget. `eventFilter` reverses that:
 * it finds the `Place` of the watched widget, asks `InvoiceRangeKeys::press` for a move, and then
 * focuses or clicks the widget it names. `run()` sends each command place to its command. A show
 * result may open a report window, and a show or print result may name a box to put the cursor
 * back in.
 */
#include "reports/windows/InvoiceRangePage.h"

#include "base/KeyFilters.h"
#include "data/TypedStatement.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/ReportWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using RangePlace = InvoiceRangeKeys::Place;

// Makes a line edit that the parent owns. The object name lets `findChild` locate it, and the
// width is capped at 160 pixels.
QLineEdit* rangeEntryBox(QWidget* parent, const QString& name) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(name);
    made->setMaximumWidth(160);
    return made;
}

} // namespace

InvoiceRangePage::InvoiceRangePage(Session& session, QWidget* parent)
    : QWidget(parent), session(session), rangeCommands(session) {
    auto* column = new QVBoxLayout(this);
    column->addWidget(buildFrame());
    column->addWidget(buildStatement());
    column->addStretch(1);
    // Focus given to the page goes to the starting invoice box. `buildFrame` must run first,
    // because `start` is null until then.
    setFocusProxy(start);
}

QWidget* InvoiceRangePage::buildFrame() {
    auto* frame = new QGroupBox("Sale Reports", this);
    auto* rows = new QGridLayout(frame);
    start = rangeEntryBox(frame, "startNumber");
    end = rangeEntryBox(frame, "endNumber");
    area = rangeEntryBox(frame, "areaCode");
    // Only the area box filters its keys. The start and end boxes accept any text, and `typed()`
    // passes that text on as it stands.
    KeyFilterEdit::install(area, KeyFilters::digitsOnly);
    // This order sets the grid rows: the start box on row 0, the end box on row 1 and the area box
    // on row 2. The report groups then go on row `fields.size()`, which is 3.
    const QList<std::pair<QString, QLineEdit*>> fields{
        {"Starting Invoice No:", start}, {"Ending Invoice No:", end}, {"Area Code:", area}};
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(fields[i].first, frame);
        label->setBuddy(fields[i].second);
        rows->addWidget(label, i, 0);
        rows->addWidget(fields[i].second, i, 1);
        // With the filter installed, `eventFilter` sees every key press in these boxes before the
        // box does.
        fields[i].second->installEventFilter(this);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(
        buildGroup("Stock Invoice Summary", RangePlace::StockShow, RangePlace::StockPrint));
    groups->addWidget(buildGroup("P R S", RangePlace::PrsShow, RangePlace::PrsPrint));
    groups->addWidget(
        buildGroup("Posting Summary", RangePlace::PostingShow, RangePlace::PostingPrint));
    groups->addStretch(1);
    // The groups span three columns below the boxes. Stretching column 2 keeps the boxes and
    // labels packed to the left.
    rows->addLayout(groups, static_cast<int>(fields.size()), 0, 1, 3);
    rows->setColumnStretch(2, 1);
    return frame;
}

QWidget* InvoiceRangePage::buildGroup(const QString& title, RangePlace show, RangePlace print) {
    auto* group = new QGroupBox(title, this);
    auto* buttons = new QVBoxLayout(group);
    // The show button comes before the print button, so it sits above it in each group.
    // `commandButtons` also gets the pair in that order, group by group.
    for (const auto& [place, caption] :
         {std::pair{show, QString("Show Report")}, std::pair{print, QString("Print Report")}}) {
        auto* made = new QPushButton(caption, group);
        made->setMinimumWidth(150);
        made->installEventFilter(this);
        buttons->addWidget(made);
        // `place = place` copies the binding into the lambda, because a structured binding cannot
        // itself be captured before C++20.
        connect(made, &QPushButton::clicked, this, [this, place = place] { run(place); });
        commandButtons.append({place, made});
    }
    return group;
}

QWidget* InvoiceRangePage::buildStatement() {
    auto* row = new QWidget(this);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    statement = new QLineEdit("Update table", row);
    statement->setObjectName("statement");
    execute = new QPushButton("Execute", row);
    line->addWidget(statement, 1);
    line->addWidget(execute);
    connect(execute, &QPushButton::clicked, this,
            [this] { TypedStatement(session).execute(statement->text()); });
    return row;
}

// Searches `commandButtons` in order. Only command places are stored there, so `Start`, `End` and
// `Area` give `nullptr`.
QPushButton* InvoiceRangePage::command(RangePlace place) const {
    for (const auto& [each, button] : commandButtons)
        if (each == place)
            return button;
    return nullptr;
}

// The three box places map straight to their boxes. Every other place goes through `command()`,
// which can return `nullptr`.
QWidget* InvoiceRangePage::widgetAt(RangePlace place) const {
    switch (place) {
    case RangePlace::Start:
        return start;
    case RangePlace::End:
        return end;
    case RangePlace::Area:
        return area;
    default:
        return command(place);
    }
}

// Takes a snapshot of the three boxes in the order start, end, area. Nothing is trimmed or checked
// here.
InvoiceRangeCommands::Typed InvoiceRangePage::typed() const {
    return {start->text(), end->text(), area->text()};
}

void InvoiceRangePage::focusField(InvoiceRangeCommands::Field field) {
    // Any field other than `Start` or `End` falls through to the area box.
    QLineEdit* box = field == InvoiceRangeCommands::Field::Start ? start
                     : field == InvoiceRangeCommands::Field::End ? end
                                                                 : area;
    box->setFocus();
    // The whole value is selected, so the next keystroke replaces it rather than adding to it.
    box->selectAll();
}

void InvoiceRangePage::showReport(const InvoiceRangeCommands::Shown& shown) {
    // A result with no report means the command did not open one. The optional focus names the box
    // to go back to.
    if (!shown.report) {
        if (shown.focus)
            focusField(*shown.focus);
        return;
    }
    // The window is held in a `QPointer`, so `lastReport()` becomes null once that window is
    // destroyed.
    reportWindow = ReportWindow::open(this, session, *shown.report, shown.report->defaults);
}

void InvoiceRangePage::printed(const InvoiceRangeCommands::PrintOutcome& outcome) {
    if (outcome.focus)
        focusField(*outcome.focus);
}

void InvoiceRangePage::run(RangePlace place) {
    switch (place) {
    case RangePlace::StockShow:
        // The stock summary's show command takes no typed values and returns nothing to act on,
        // unlike the P R S and posting shows.
        rangeCommands.showStockInvoiceSummary();
        return;
    case RangePlace::StockPrint:
        printed(rangeCommands.printStockInvoiceSummary(typed()));
        return;
    case RangePlace::PrsShow:
        showReport(rangeCommands.showPrs(typed()));
        return;
    case RangePlace::PrsPrint:
        printed(rangeCommands.printPrs(typed()));
        return;
    case RangePlace::PostingShow:
        showReport(rangeCommands.showPosting(typed()));
        return;
    case RangePlace::PostingPrint:
        printed(rangeCommands.printPosting(typed()));
        return;
    // The three boxes have no command, so a click routed here for them does nothing.
    case RangePlace::Start:
    case RangePlace::End:
    case RangePlace::Area:
        return;
    }
}

bool InvoiceRangePage::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled; every other event goes to the base class.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key combinations with Ctrl or Alt pass through unchanged, so shortcuts still reach their
    // targets.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(watched, event);
    // The box places are listed here. The button places come from `commandButtons` in the next
    // loop, so together they cover every widget the filter was installed on.
    const QList<std::pair<RangePlace, QWidget*>> places{
        {RangePlace::Start, start}, {RangePlace::End, end}, {RangePlace::Area, area}};
    std::optional<RangePlace> from;
    for (const auto& [place, widget] : places)
        if (widget == watched)
            from = place;
    for (const auto& [place, button] : commandButtons)
        if (button == watched)
            from = place;
    if (!from)
        return QWidget::eventFilter(watched, event);
    // The cast gives null for buttons, so `press` receives empty text when the key comes from a
    // button.
    const auto* box = qobject_cast<QLineEdit*>(watched);
    const InvoiceRangeKeys::Move move =
        InvoiceRangeKeys::press(*from, key->key(), box ? box->text() : QString());
    using Kind = InvoiceRangeKeys::Move::Kind;
    // `None` lets the widget handle the key as usual. `Stay` swallows it. `Focus` moves the cursor
    // to `move.to`, and `Press` clicks the command at `move.to`.
    switch (move.kind) {
    case Kind::None:
        return QWidget::eventFilter(watched, event);
    case Kind::Stay:
        return true;
    case Kind::Focus:
        widgetAt(move.to)->setFocus();
        return true;
    case Kind::Press:
        command(move.to)->click();
        return true;
    }
    // Reached only if `kind` holds none of the listed enumerators; the key is then consumed.
    return true;
}
