/*
 * Builds the "Data Setting" window and hands its password and check boxes to DataSetting, which
 * decides what unlocks and what changes. The frames and Make Changes stay disabled until the
 * password unlocks; the eight check boxes are collected into `boxes` in build order, which
 * choices() reads by index. A typed statement runs through TypedStatement apart from DataSetting,
 * and a committed change is announced with dataReset.
 */
#include "maintenance/windows/DataSettingWindow.h"

#include "base/Session.h"
#include "data/TypedStatement.h"
#include "widgets/MaskCharacterStyle.h"
#include "widgets/WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QPushButton* settingButton(const QString& caption, QWidget* parent) {
    return new QPushButton(caption, parent);
}

} // namespace

DataSettingWindow::DataSettingWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session), logic(session), password(new QLineEdit("Text1", this)),
      tables(new QGroupBox("Tables", this)), values(new QGroupBox("Table Values", this)),
      statement(new QLineEdit("update    Table  set  field=value where field>= value", this)),
      execute(settingButton("Execute SQL", this)), makeChanges(settingButton("Make Changes", this)),
      close(settingButton("Close", this)) {
    setWindowTitle("Data Setting");
    password->setObjectName("password");
    password->setEchoMode(QLineEdit::Password);
    MaskCharacterStyle::install(password, '0');
    // Filtered so that gaining focus selects the whole text; see eventFilter.
    password->installEventFilter(this);
    statement->setObjectName("statement");
    // The sample statement shows whole: the shop keeper changes its words, not guesses them.
    statement->setMinimumWidth(statement->fontMetrics().horizontalAdvance(statement->text()) + 16);

    auto* security = new QGroupBox("Security", this);
    auto* securityRow = new QHBoxLayout(security);
    auto* passwordLabel = new QLabel("Enter Password", security);
    passwordLabel->setBuddy(password);
    securityRow->addWidget(passwordLabel);
    securityRow->addWidget(password, 1);

    auto* tableColumn = new QVBoxLayout(tables);
    tableColumn->addWidget(new QLabel("Keep the following tables unchanged", tables));
    // The five keep boxes start checked and fill `boxes` at indices 0 to 4; the three value boxes
    // below take 5 to 7 and start unchecked.
    for (const char* caption : {"Stock", "Company", "Customers", "Party", "Salesman"}) {
        auto* box = new QCheckBox(caption, tables);
        box->setChecked(true);
        tableColumn->addWidget(box);
        boxes << box;
    }
    tableColumn->addWidget(new QLabel("Make empty all the other tables", tables));

    auto* valueColumn = new QVBoxLayout(values);
    for (const char* caption : {"Delete the Customers balance", "Delete the party payments balance",
                                "Make the stock quantity zero"}) {
        auto* box = new QCheckBox(caption, values);
        valueColumn->addWidget(box);
        boxes << box;
    }
    auto* statementRow = new QHBoxLayout;
    statementRow->addWidget(statement, 1);
    statementRow->addWidget(execute);
    valueColumn->addLayout(statementRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(makeChanges);
    buttons->addWidget(close);

    auto* frames = new QHBoxLayout;
    frames->addWidget(tables);
    frames->addWidget(values, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(security);
    layout->addLayout(frames);
    layout->addLayout(buttons);
    resize(760, 380);

    // Execute waits for Enter in the statement box, and the frames and Make Changes wait for the
    // password.
    execute->setEnabled(false);
    allowChanges(false);
    // DataSetting reports when its work starts and ends; the wait cursor is pushed and popped to
    // match, so each true needs a later false.
    logic.onBusy([](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });

    connect(password, &QLineEdit::returnPressed, this, &DataSettingWindow::enterPassword);
    connect(statement, &QLineEdit::returnPressed, this, &DataSettingWindow::enterStatement);
    connect(execute, &QPushButton::clicked, this, &DataSettingWindow::executeStatement);
    connect(makeChanges, &QPushButton::clicked, this, &DataSettingWindow::changeData);
    connect(close, &QPushButton::clicked, this, [this] { WindowFrame::close(this); });
    password->setFocus();
}

// A linear search by shown text: the first box whose caption matches exactly, or null when none
// does.
QCheckBox* DataSettingWindow::box(const QString& caption) const {
    for (QCheckBox* box : boxes)
        if (box->text() == caption)
            return box;
    return nullptr;
}

// Indices follow the build order in the constructor; a box added or moved there shifts every field
// read here.
DataSetting::Choices DataSettingWindow::choices() const {
    DataSetting::Choices chosen;
    chosen.keepStock = boxes[0]->isChecked();
    chosen.keepCompany = boxes[1]->isChecked();
    chosen.keepCustomers = boxes[2]->isChecked();
    chosen.keepParty = boxes[3]->isChecked();
    chosen.keepSalesman = boxes[4]->isChecked();
    chosen.clearCustomerBalances = boxes[5]->isChecked();
    chosen.clearPartyBalances = boxes[6]->isChecked();
    chosen.zeroStock = boxes[7]->isChecked();
    return chosen;
}

bool DataSettingWindow::eventFilter(QObject* watched, QEvent* event) {
    // Selected after the click that gave the focus has placed the cursor.
    if (watched == password && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, password, &QLineEdit::selectAll);
    // The event is never consumed here; the base filter decides.
    return QWidget::eventFilter(watched, event);
}

void DataSettingWindow::allowChanges(bool allowed) {
    tables->setEnabled(allowed);
    values->setEnabled(allowed);
    makeChanges->setEnabled(allowed);
}

// Whatever unlock answers sets the frames and Make Changes, so a wrong password locks them again.
void DataSettingWindow::enterPassword() {
    allowChanges(logic.unlock(password->text()));
}

void DataSettingWindow::enterStatement() {
    // Enter only arms Execute and moves the focus there; the statement runs on the click.
    execute->setEnabled(true);
    execute->setFocus();
}

void DataSettingWindow::executeStatement() {
    TypedStatement::Wording wording;
    wording.done = "Tast Completed";
    wording.failedTitle = "Error Occured";
    // The window does not check the unlock before this statement runs; the captions are used for
    // its messages.
    TypedStatement(session, wording).execute(statement->text());
}

void DataSettingWindow::changeData() {
    // Disabled while the change runs so a second click cannot start it again; afterwards enabled
    // only while DataSetting is still unlocked.
    makeChanges->setEnabled(false);
    const bool changed = logic.makeChanges(choices());
    makeChanges->setEnabled(logic.unlocked());
    // Only when makeChanges answers true; false emits nothing.
    if (changed)
        Q_EMIT dataReset();
}
