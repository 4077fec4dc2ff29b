/*
 * Lets the user issue numbered entries to a chosen doctor and lists the numbers issued over a
 * period. The left panel holds the doctor choice and the doctors' grid. The right side holds the
 * "Issue" and "Criteria" tabs, the list of numbers and its sum. Choosing a doctor or an issue date
 * offers the next free number and lists again. The list's period comes from the issue date on the
 * Issue tab, or from the Criteria options. Enter in the number box looks that number up.
 * `numberShown` records whether the boxes hold an entry that was looked up, and typing a number,
 * changing the date or changing the doctor clears it before `save` sends it along. Names typed in
 * the doctors' grid go to `doctorRules`, and `showing` keeps the grid's own refills from being
 * taken for edits.
 */
#include "stock/windows/NumberIssueWindow.h"

#include "base/Clock.h"
#include "base/KeyFilters.h"
#include "base/Session.h"
#include "widgets/GridFiller.h"
#include "widgets/KeyFilterEdit.h"
#include "widgets/WindowFrame.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Date, number, issued, name and amount, in twips.
const QList<int> NumberListWidths{GridFiller::pixels(1400), GridFiller::pixels(1000),
                                  GridFiller::pixels(800), GridFiller::pixels(3600),
                                  GridFiller::pixels(1300)};

// A date box shown as day-month-year, with a calendar popup.
QDateEdit* numberIssueDateBox(QWidget* parent, const QString& objectName, const QDate& date) {
    auto* made = new QDateEdit(date, parent);
    made->setObjectName(objectName);
    made->setDisplayFormat("dd-MM-yyyy");
    made->setCalendarPopup(true);
    return made;
}

QLineEdit* numberIssueBox(QWidget* parent, const QString& objectName) {
    auto* made = new QLineEdit(parent);
    made->setObjectName(objectName);
    return made;
}

// Builds a table cell. When `editable` is false the editable flag is removed, and the alignment
// defaults to left and vertically centred.
QTableWidgetItem* numberIssueCell(const QString& text, bool editable,
                                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* cell = new QTableWidgetItem(text);
    if (!editable)
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    cell->setTextAlignment(align);
    return cell;
}

} // namespace

NumberIssueWindow::NumberIssueWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), issue(session), doctorRules(session) {
    setWindowTitle("Number Issue");
    auto* columns = new QHBoxLayout(this);
    columns->addWidget(buildDoctors(), 2);

    auto* right = new QVBoxLayout;
    tabWidget = new QTabWidget(this);
    tabWidget->addTab(buildIssueTab(), "Issue");
    tabWidget->addTab(buildCriteriaTab(), "Criteria");
    right->addWidget(tabWidget);
    heading = new QLabel(this);
    heading->setObjectName("doctorHeading");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    right->addWidget(heading);
    numbers = new QTableWidget(this);
    numbers->setObjectName("numbers");
    numbers->verticalHeader()->hide();
    numbers->setColumnCount(5);
    numbers->setHorizontalHeaderLabels({"Dat", "Number", "Issue", "Name", "Amount"});
    for (int column = 0; column < NumberListWidths.size(); ++column)
        numbers->setColumnWidth(column, NumberListWidths[column]);
    numbers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    numbers->setSelectionBehavior(QAbstractItemView::SelectRows);
    right->addWidget(numbers, 1);
    auto* bottom = new QHBoxLayout;
    auto* printButton = new QPushButton("&Print", this);
    sum = new QLabel(this);
    sum->setObjectName("sum");
    sum->setFont(bold);
    bottom->addWidget(printButton);
    bottom->addStretch(1);
    bottom->addWidget(sum);
    right->addLayout(bottom);
    columns->addLayout(right, 3);

    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(tabWidget, &QTabWidget::currentChanged, this, &NumberIssueWindow::tabChosen);

    // `showDoctors` fills the combo box with its signals blocked, so `doctorChosen` is called here
    // directly. The `currentIndexChanged` connection is made only afterwards.
    showDoctors();
    doctorChosen();
    connect(doctors, &QComboBox::currentIndexChanged, this, [this] { doctorChosen(); });
    setFocusProxy(details);
}

QWidget* NumberIssueWindow::buildDoctors() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    auto* dated = new QLabel("Dated : " + session.clock().today().toString("MMM dd, yyyy"), panel);
    dated->setObjectName("dated");
    column->addWidget(dated);
    doctors = new QComboBox(panel);
    doctors->setObjectName("doctors");
    doctors->setEditable(false);
    doctors->setMinimumWidth(220);
    column->addWidget(doctors);

    auto* frame = new QGroupBox("Doctor's Name", panel);
    auto* frameColumn = new QVBoxLayout(frame);
    doctorTable = new QTableWidget(frame);
    doctorTable->setObjectName("doctorGrid");
    doctorTable->verticalHeader()->hide();
    doctorTable->setColumnCount(2);
    doctorTable->setHorizontalHeaderLabels({"SNO", "Name"});
    // The number column gets a fixed width and the name column stretches to fill the rest.
    doctorTable->setColumnWidth(NumberColumn, GridFiller::pixels(700));
    doctorTable->horizontalHeader()->setStretchLastSection(true);
    doctorTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    doctorTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // The window filters the grid's keys so that Delete removes the current doctor.
    doctorTable->installEventFilter(this);
    frameColumn->addWidget(doctorTable);
    column->addWidget(frame, 1);
    connect(doctorTable, &QTableWidget::cellChanged, this, &NumberIssueWindow::doctorCellChanged);

    auto* exitButton = new QPushButton("&Exit", panel);
    connect(exitButton, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    column->addWidget(exitButton, 0, Qt::AlignLeft);
    return panel;
}

QWidget* NumberIssueWindow::buildIssueTab() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    issueDay = numberIssueDateBox(page, "issueDate", session.clock().today());
    number = numberIssueBox(page, "number");
    // The number starts read-only. A double-click (see `eventFilter`) or `saved.unlockNumber`
    // makes it writable.
    number->setReadOnly(true);
    number->setMaximumWidth(120);
    details = numberIssueBox(page, "details");
    status = new QComboBox(page);
    status->setObjectName("status");
    status->setEditable(false);
    status->addItems({"Issue", "Empty"});
    status->setCurrentIndex(0);
    amount = numberIssueBox(page, "amount");
    amount->setMaximumWidth(160);
    KeyFilterEdit::install(number, KeyFilters::checkedNumber);
    KeyFilterEdit::install(amount, KeyFilters::checkedNumber);
    saveButton = new QPushButton("&Save", page);

    const QList<std::pair<QString, QWidget*>> rows{{"Date", issueDay},
                                                   {"Number", number},
                                                   {"Details", details},
                                                   {"Status", status},
                                                   {"Amount", amount}};
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, page);
        label->setBuddy(rows[i].second);
        grid->addWidget(label, i, 0);
        grid->addWidget(rows[i].second, i, 1);
    }
    grid->addWidget(saveButton, static_cast<int>(rows.size()), 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    // These four boxes use the window's filter for Enter and the arrow keys. The date box is not
    // among them and keeps its own keys.
    for (QWidget* box : {static_cast<QWidget*>(number), static_cast<QWidget*>(details),
                         static_cast<QWidget*>(status), static_cast<QWidget*>(amount)})
        box->installEventFilter(this);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    // Typing a number means the boxes no longer hold the entry that was looked up.
    connect(number, &QLineEdit::textEdited, this, [this] { numberShown = false; });
    connect(issueDay, &QDateEdit::dateChanged, this, [this] {
        numberShown = false;
        showNextFree();
        showNumbers();
    });
    return page;
}

QWidget* NumberIssueWindow::buildCriteriaTab() {
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* frame = new QGroupBox("Criteria", page);
    auto* grid = new QGridLayout(frame);
    const QDate day = session.clock().today();
    today = new QRadioButton("Today", frame);
    dateWise = new QRadioButton("Date wise", frame);
    fromTo = new QRadioButton("From Date to Date", frame);
    today->setChecked(true);
    criteriaDay = numberIssueDateBox(frame, "criteriaDate", day);
    criteriaFrom = numberIssueDateBox(frame, "criteriaFrom", day);
    criteriaTo = numberIssueDateBox(frame, "criteriaTo", day);
    grid->addWidget(today, 0, 0);
    grid->addWidget(dateWise, 1, 0);
    grid->addWidget(criteriaDay, 1, 1);
    grid->addWidget(fromTo, 2, 0);
    auto* range = new QHBoxLayout;
    for (auto [caption, box] : {std::pair{"From", criteriaFrom}, std::pair{"To", criteriaTo}}) {
        auto* label = new QLabel(caption, frame);
        label->setBuddy(box);
        range->addWidget(label);
        range->addWidget(box);
    }
    grid->addLayout(range, 2, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(frame);
    column->addStretch(1);

    // `toggled` fires for the option switched off and for the one switched on. Reacting only to
    // the one switched on lists once per change.
    for (QRadioButton* option : {today, dateWise, fromTo})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                showNumbers();
        });
    for (QDateEdit* box : {criteriaDay, criteriaFrom, criteriaTo})
        connect(box, &QDateEdit::dateChanged, this, [this] { showNumbers(); });
    return page;
}

std::optional<long long> NumberIssueWindow::chosenDoctor() const {
    // The "Doctor Not Found" row has no data, so it gives no doctor. Every action that needs a
    // doctor then returns early.
    const QVariant data = doctors->currentData();
    if (!data.isValid())
        return std::nullopt;
    return data.toLongLong();
}

void NumberIssueWindow::showDoctors() {
    // The current doctor's number is remembered so it can be chosen again after the refill. If
    // that doctor is gone, the first row is chosen.
    const std::optional<long long> chosen = chosenDoctor();
    const std::optional<QList<DoctorEntry>> read = doctorRules.doctors();
    // When the doctors cannot be read, the combo box and the grid stay as they were.
    if (!read)
        return;
    showing = true;
    shownDoctors = *read;
    // With signals blocked, the refill does not call `doctorChosen`. Callers that need it call it
    // themselves.
    doctors->blockSignals(true);
    doctors->clear();
    if (shownDoctors.isEmpty())
        doctors->addItem("Doctor Not Found");
    int index = 0;
    for (const DoctorEntry& doctor : shownDoctors) {
        doctors->addItem(doctor.entry(), doctor.number);
        if (chosen && *chosen == doctor.number)
            index = doctors->count() - 1;
    }
    doctors->setCurrentIndex(index);
    doctors->blockSignals(false);

    const bool editable = doctorRules.editable();
    doctorTable->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                          : QAbstractItemView::NoEditTriggers);
    // The last row is empty: a name typed there adds a doctor.
    doctorTable->setRowCount(static_cast<int>(shownDoctors.size()) + (editable ? 1 : 0));
    for (int row = 0; row < doctorTable->rowCount(); ++row) {
        const bool isDoctor = row < shownDoctors.size();
        doctorTable->setItem(
            row, NumberColumn,
            numberIssueCell(isDoctor ? QString::number(shownDoctors[row].number) : "*", false));
        doctorTable->setItem(
            row, NameColumn,
            numberIssueCell(isDoctor ? shownDoctors[row].name : QString(), editable));
    }
    showing = false;
}

void NumberIssueWindow::doctorChosen() {
    numberShown = false;
    heading->setText(doctors->currentText());
    showNextFree();
    showNumbers();
}

void NumberIssueWindow::doctorCellChanged(int row, int column) {
    // Only name cells edited by the user are handled. The refills made by `showDoctors` are
    // skipped through `showing`.
    if (showing || column != NameColumn)
        return;
    const QString name = doctorTable->item(row, NameColumn)->text();
    const bool isDoctor = row < shownDoctors.size();
    // An empty name in the blank row is ignored. A name cleared on an existing doctor's row still
    // goes to `rename`.
    if (!isDoctor && name.trimmed().isEmpty())
        return;
    // New doctors use 0 here, and the 0 is never passed on, since `add` takes only the name.
    const long long doctor = isDoctor ? shownDoctors[row].number : 0;
    // Shown again once the grid has finished with its editor.
    QMetaObject::invokeMethod(
        this,
        [this, isDoctor, doctor, name] {
            if (isDoctor)
                doctorRules.rename(doctor, name);
            else
                doctorRules.add(name);
            showDoctors();
            doctorChosen();
        },
        Qt::QueuedConnection);
}

void NumberIssueWindow::removeDoctor() {
    const int row = doctorTable->currentRow();
    // The current row must be a doctor's row, not the blank row. When `remove` returns false,
    // nothing is shown again.
    if (row < 0 || row >= shownDoctors.size())
        return;
    if (!doctorRules.remove(shownDoctors[row].number))
        return;
    showDoctors();
    doctorChosen();
}

void NumberIssueWindow::tabChosen(int index) {
    // Going to Criteria resets the three dates to today with signals blocked, so `showNumbers`
    // runs once below rather than once for each box.
    if (index == CriteriaTab) {
        const QDate day = session.clock().today();
        for (QDateEdit* box : {criteriaDay, criteriaFrom, criteriaTo}) {
            box->blockSignals(true);
            box->setDate(day);
            box->blockSignals(false);
        }
    }
    showNumbers();
}

void NumberIssueWindow::showNextFree() {
    // The number box is cleared first, so it stays empty when no doctor is chosen or no number is
    // free.
    number->clear();
    const std::optional<long long> doctor = chosenDoctor();
    if (!doctor)
        return;
    if (const std::optional<long long> next = issue.nextFree(*doctor, issueDay->date()))
        number->setText(QString::number(*next));
}

NumberIssuePeriod NumberIssueWindow::period() const {
    // The Issue tab always lists the issue date. On Criteria, the option chosen picks the period,
    // and "Today" falls through to the final line.
    if (tabWidget->currentIndex() == IssueTab)
        return NumberIssuePeriod::day(issueDay->date());
    if (dateWise->isChecked())
        return NumberIssuePeriod::day(criteriaDay->date());
    if (fromTo->isChecked())
        return NumberIssuePeriod::between(criteriaFrom->date(), criteriaTo->date());
    return NumberIssuePeriod::day(session.clock().today());
}

void NumberIssueWindow::showNumbers() {
    // The list and the sum are cleared first, so a missing doctor or a failed read leaves them
    // empty.
    numbers->setRowCount(0);
    sum->setText(NumberIssue::sumText(0));
    const std::optional<long long> doctor = chosenDoctor();
    if (!doctor)
        return;
    const std::optional<NumberIssue::Listed> listed = issue.list(*doctor, period());
    if (!listed)
        return;
    numbers->setRowCount(static_cast<int>(listed->rows.size()));
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (int row = 0; row < listed->rows.size(); ++row) {
        const NumberIssueRow& each = listed->rows[row];
        numbers->setItem(row, 0, numberIssueCell(each.date.toString("dd-MM-yyyy"), false));
        numbers->setItem(row, 1, numberIssueCell(QString::number(each.number), false, right));
        numbers->setItem(row, 2, numberIssueCell(each.issued ? "True" : "False", false));
        numbers->setItem(row, 3, numberIssueCell(each.name, false));
        numbers->setItem(row, 4,
                         numberIssueCell(QString::number(each.amount, 'f', 2), false, right));
    }
    // The designed widths at least, wider where a name needs it.
    for (int column = 0; column < numbers->columnCount(); ++column) {
        numbers->resizeColumnToContents(column);
        // Each column is first sized to its contents, then never allowed narrower than its width
        // in `NumberListWidths`.
        numbers->setColumnWidth(column,
                                std::max(NumberListWidths[column], numbers->columnWidth(column)));
    }
    sum->setText(NumberIssue::sumText(listed->sum));
}

void NumberIssueWindow::lookUp() {
    numberShown = false;
    const std::optional<long long> doctor = chosenDoctor();
    if (doctor) {
        if (const std::optional<NumberIssueRow> found =
                issue.lookUp(*doctor, issueDay->date(), number->text())) {
            details->setText(found->name);
            status->setCurrentIndex(found->issued ? 0 : 1);
            amount->setText(QString::number(found->amount));
            // `numberShown` becomes true only when an entry is found. Focus moves to the details
            // either way.
            numberShown = true;
        }
    }
    details->setFocus();
}

void NumberIssueWindow::save() {
    NumberIssueEntry entry;
    // The doctor may be absent. `save` receives the entry as it is, without checks here.
    entry.doctor = chosenDoctor();
    entry.date = issueDay->date();
    entry.number = number->text();
    entry.details = details->text();
    entry.issue = status->currentIndex() == 0;
    entry.amount = amount->text();
    entry.shown = numberShown;
    const NumberIssue::Saved saved = issue.save(entry);
    // `save` may offer another number. That number was not looked up, so `numberShown` is cleared.
    if (saved.nextNumber) {
        number->setText(QString::number(*saved.nextNumber));
        numberShown = false;
    }
    if (saved.unlockNumber)
        number->setReadOnly(false);
    // After a successful save the number box is left as it is, with any next number just set, and
    // the other boxes start again.
    if (saved.done) {
        numberShown = false;
        details->clear();
        amount->clear();
        status->setCurrentIndex(0);
        showNumbers();
        details->setFocus();
        return;
    }
    if (saved.focus) {
        // `Number` and `Details` map to their boxes, and any other value maps to the amount box.
        QLineEdit* box = *saved.focus == NumberIssue::Box::Number    ? number
                         : *saved.focus == NumberIssue::Box::Details ? details
                                                                     : amount;
        box->setFocus();
        box->selectAll();
    }
}

void NumberIssueWindow::print() {
    const std::optional<long long> doctor = chosenDoctor();
    if (!doctor)
        return;
    issue.print(*doctor, doctors->currentText(), period());
}

void NumberIssueWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The details are typed first: the number is offered, the doctor stays as chosen. Set once
    // shown, since the frame gives the cursor to the child that last had it.
    details->setFocus();
}

// The step is clamped to the list's ends. From the amount, +1 reaches "Save", and from "Save" it
// stays there. A widget not in the list gives -1, so any step lands on the number box.
void NumberIssueWindow::moveAlong(QWidget* from, int step) {
    const QList<QWidget*> boxes{number, details, status, amount, saveButton};
    const auto at = boxes.indexOf(from);
    const auto to = std::clamp<qsizetype>(at + step, 0, boxes.size() - 1);
    boxes[to]->setFocus();
}

bool NumberIssueWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number && event->type() == QEvent::MouseButtonDblClick) {
        number->setReadOnly(!number->isReadOnly());
        // Returning false lets the line edit handle the double-click too.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Key presses with Ctrl or Alt go to the usual handling, so those shortcuts are not taken as
    // moves.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QWidget::eventFilter(watched, event);
    if (watched == doctorTable) {
        // While a cell is edited its editor has the keys.
        if (key->key() == Qt::Key_Delete) {
            removeDoctor();
            return true;
        }
        return false;
    }
    // The watched widget may be the status combo box as well as a line edit.
    auto* box = qobject_cast<QWidget*>(watched);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the number box looks the number up instead of moving on.
        if (watched == number) {
            lookUp();
            return true;
        }
        moveAlong(box, 1);
        return true;
    // Left and Right always move between boxes, so in these boxes they never move the text cursor.
    case Qt::Key_Right:
        moveAlong(box, 1);
        return true;
    case Qt::Key_Left:
        moveAlong(box, -1);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}
