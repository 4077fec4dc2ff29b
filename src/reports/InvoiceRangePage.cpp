/*
 * Builds the range page: three boxes for the starting number, ending number and area code, six
 * command buttons in three groups, and a statement line with an Execute button. The page filters
 * the key presses of every box and button, asks InvoiceRangeKeys what each one means, and carries
 * out the answer through widgetAt and command. A button click goes to run, which calls the
 * matching rangeCommands method with the typed values. It then turns the result into a report
 * window or into focus on the field that the result names.
 */
#include "reports/InvoiceRangePage.h"

#include "base/KeyFilters.h"
#include "reports/TypedStatement.h"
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

using Place = InvoiceRangeKeys::Place;

QLineEdit* rangeBox(QWidget* parent, const QString& name) {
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
    // Focus given to the page passes on to the starting number box.
    setFocusProxy(start);
}

QWidget* InvoiceRangePage::buildFrame() {
    auto* frame = new QGroupBox("Sale Reports", this);
    auto* rows = new QGridLayout(frame);
    start = rangeBox(frame, "startNumber");
    end = rangeBox(frame, "endNumber");
    area = rangeBox(frame, "areaCode");
    // Only the area code box gets the digit filter; the two invoice numbers accept any text.
    KeyFilterEdit::install(area, KeyFilters::digitsOnly);
    const QList<std::pair<QString, QLineEdit*>> fields{
        {"Starting Invoice No:", start}, {"Ending Invoice No:", end}, {"Area Code:", area}};
    for (int i = 0; i < fields.size(); ++i) {
        auto* label = new QLabel(fields[i].first, frame);
        label->setBuddy(fields[i].second);
        rows->addWidget(label, i, 0);
        rows->addWidget(fields[i].second, i, 1);
        // The page sees each box's key presses before the box does, so eventFilter can move the
        // cursor first.
        fields[i].second->installEventFilter(this);
    }
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildGroup("Stock Invoice Summary", Place::StockShow, Place::StockPrint));
    groups->addWidget(buildGroup("P R S", Place::PrsShow, Place::PrsPrint));
    groups->addWidget(buildGroup("Posting Summary", Place::PostingShow, Place::PostingPrint));
    groups->addStretch(1);
    // The command groups take the row after the last field and span three columns. Column 2
    // stretches, so the fields stay narrow on the left.
    rows->addLayout(groups, static_cast<int>(fields.size()), 0, 1, 3);
    rows->setColumnStretch(2, 1);
    return frame;
}

QWidget* InvoiceRangePage::buildGroup(const QString& title, Place show, Place print) {
    auto* group = new QGroupBox(title, this);
    auto* buttons = new QVBoxLayout(group);
    for (const auto& [place, caption] :
         {std::pair{show, QString("Show Report")}, std::pair{print, QString("Print Report")}}) {
        auto* made = new QPushButton(caption, group);
        made->setMinimumWidth(150);
        made->installEventFilter(this);
        buttons->addWidget(made);
        // The place is copied into the capture, so each button runs its own command.
        connect(made, &QPushButton::clicked, this, [this, place = place] { run(place); });
        // eventFilter and command() search this list by place; it holds every command place, two
        // per group.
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
    // A new TypedStatement runs whatever the statement box holds on each click.
    connect(execute, &QPushButton::clicked, this,
            [this] { TypedStatement(session).execute(statement->text()); });
    return row;
}

QPushButton* InvoiceRangePage::command(Place place) const {
    for (const auto& [each, button] : commandButtons)
        if (each == place)
            return button;
    // Null for a field place, which has no button.
    return nullptr;
}

QWidget* InvoiceRangePage::widgetAt(Place place) const {
    switch (place) {
    case Place::Start:
        return start;
    case Place::End:
        return end;
    case Place::Area:
        return area;
    default:
        return command(place);
    }
}

InvoiceRangeCommands::Typed InvoiceRangePage::typed() const {
    return {start->text(), end->text(), area->text()};
}

void InvoiceRangePage::focusField(InvoiceRangeCommands::Field field) {
    // Any field other than Start or End means the area code box.
    QLineEdit* box = field == InvoiceRangeCommands::Field::Start ? start
                     : field == InvoiceRangeCommands::Field::End ? end
                                                                 : area;
    box->setFocus();
    // Selecting the text lets typing replace the whole value.
    box->selectAll();
}

void InvoiceRangePage::showReport(const InvoiceRangeCommands::Shown& shown) {
    // Without a report no window opens; only the optional focus is applied.
    if (!shown.report) {
        if (shown.focus)
            focusField(*shown.focus);
        return;
    }
    // The window is kept in reportWindow, and the report's own defaults are passed as its
    // parameters.
    reportWindow = ReportWindow::open(this, session, *shown.report, shown.report->defaults);
}

void InvoiceRangePage::printed(const InvoiceRangeCommands::PrintOutcome& outcome) {
    if (outcome.focus)
        focusField(*outcome.focus);
}

void InvoiceRangePage::run(Place place) {
    switch (place) {
    case Place::StockShow:
        // Stock show takes no typed values, and its result is not used here.
        rangeCommands.showStockInvoiceSummary();
        return;
    case Place::StockPrint:
        printed(rangeCommands.printStockInvoiceSummary(typed()));
        return;
    case Place::PrsShow:
        showReport(rangeCommands.showPrs(typed()));
        return;
    case Place::PrsPrint:
        printed(rangeCommands.printPrs(typed()));
        return;
    case Place::PostingShow:
        showReport(rangeCommands.showPosting(typed()));
        return;
    case Place::PostingPrint:
        printed(rangeCommands.printPosting(typed()));
        return;
    case Place::Start:
    case Place::End:
    case Place::Area:
        // Fields have no command; run is connected only to buttons.
        return;
    }
}

bool InvoiceRangePage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys held with Ctrl or Alt pass through untouched, so their shortcuts keep working.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(watched, event);
    const QList<std::pair<Place, QWidget*>> places{
        {Place::Start, start}, {Place::End, end}, {Place::Area, area}};
    std::optional<Place> from;
    for (const auto& [place, widget] : places)
        if (widget == watched)
            from = place;
    for (const auto& [place, button] : commandButtons)
        if (button == watched)
            from = place;
    if (!from)
        return QWidget::eventFilter(watched, event);
    // A button has no text, so it passes an empty string; press reads typed only for field places.
    const auto* box = qobject_cast<QLineEdit*>(watched);
    const InvoiceRangeKeys::Move move =
        InvoiceRangeKeys::press(*from, key->key(), box ? box->text() : QString());
    using Kind = InvoiceRangeKeys::Move::Kind;
    switch (move.kind) {
    case Kind::None:
        // Returning the default result lets the box or button handle the key itself.
        return QWidget::eventFilter(watched, event);
    case Kind::Stay:
        return true;
    case Kind::Focus:
        // Every place InvoiceRangeKeys focuses is a field or one of the six commands, all of which
        // were built in buildFrame.
        widgetAt(move.to)->setFocus();
        return true;
    case Kind::Press:
        // Press always names the command the key came from, so command() finds its button.
        command(move.to)->click();
        return true;
    }
    // Reached only for a kind outside the four listed; the key is taken.
    return true;
}
