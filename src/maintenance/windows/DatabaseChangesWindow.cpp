/*
 * Builds the "Data base Changes" window, whose buttons run maintenance commands (upgrades,
 * item-code arrangement, bonus shift, name case, data test, FoxPro transfer, duplicate removal,
 * .dbf import). A button made by addButton with a command runs it through busy, which shows the
 * wait cursor and points the session's progress at the window's bar while it runs. The Stock,
 * Customer and Company boxes choose the tables for the transfer and the duplicate removal, and the
 * results list shows what the duplicate removal or the import reports.
 */
#include "maintenance/windows/DatabaseChangesWindow.h"

#include "base/EnterKey.h"
#include "base/OldDataMessage.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/TypedStatement.h"
#include "maintenance/BonusShift.h"
#include "maintenance/DataTest.h"
#include "maintenance/DatabaseUpgrades.h"
#include "maintenance/DbfImport.h"
#include "maintenance/DuplicateCodes.h"
#include "maintenance/FoxProTransfer.h"
#include "maintenance/ItemCodeArrangement.h"
#include "maintenance/ItemNameCase.h"
#include "widgets/BarProgress.h"
#include "widgets/WindowFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

// barProgress wraps the window's bar so busy can hand it to the session as its Progress.
DatabaseChangesWindow::DatabaseChangesWindow(Session& session, QWidget* parent)
    : QWidget(parent), session(session),
      statement(new QLineEdit("update    Table  set  field=value where field>= value", this)),
      execute(new QPushButton("Execute SQL", this)),
      trackAll(new QCheckBox("Include All items  for stock checking", this)),
      dataName(new QComboBox(this)), results(new QListWidget(this)), bar(new QProgressBar(this)),
      barProgress(std::make_unique<BarProgress>(bar)) {
    setWindowTitle("Data base Changes");
    statement->setObjectName("statement");
    execute->setObjectName("execute");
    // Enter in the box makes it ready.
    execute->setEnabled(false);
    // Both filtered for keys: Enter in the statement arms Execute, Up on Execute goes back; see
    // eventFilter.
    statement->installEventFilter(this);
    execute->installEventFilter(this);
    connect(execute, &QPushButton::clicked, this, &DatabaseChangesWindow::executeStatement);

    auto* statementRow = new QHBoxLayout;
    statementRow->addWidget(statement, 1);
    statementRow->addWidget(execute);

    auto* updates = new QHBoxLayout;
    for (int pass = 1; pass <= 3; ++pass) {
        // `pass` is captured by value, so each of the three buttons runs its own update: 1, 2 or
        // 3.
        updates->addWidget(addButton(QString("Data Update %1").arg(pass), [this, pass] {
            // A fresh DatabaseUpgrades on each click.
            const DatabaseUpgrades upgrades(this->session);
            if (pass == 1)
                upgrades.update1();
            else if (pass == 2)
                upgrades.update2();
            else
                upgrades.update3();
        }));
    }
    updates->addWidget(addButton(ItemCodeArrangement::Command,
                                 [this] { ItemCodeArrangement(this->session).run(); }));

    auto* stockRow = new QHBoxLayout;
    stockRow->addWidget(addButton("Click to shift Bonus to Stock quantity",
                                  [this] { BonusShift(this->session).shift(); }));
    trackAll->setObjectName("trackAll");
    // The box's new state is handed to trackAll at each click, under the wait cursor like the
    // buttons.
    connect(trackAll, &QCheckBox::clicked, this,
            [this](bool on) { busy([this, on] { BonusShift(this->session).trackAll(on); }); });
    stockRow->addWidget(trackAll);
    stockRow->addStretch(1);

    auto* nameFormat = new QGroupBox("Item Name Format", this);
    auto* nameButtons = new QHBoxLayout(nameFormat);
    using Style = ItemNameCase::Style;
    for (Style style : {Style::InitialCapital, Style::AllCapital, Style::ProperCase})
        nameButtons->addWidget(addButton(ItemNameCase::caption(style), [this, style] {
            ItemNameCase(this->session).apply(style);
        }));

    auto* doubles = new QGroupBox("Double Entries in Stock Table", this);
    auto* doublesLayout = new QGridLayout(doubles);
    results->setObjectName("results");
    dataName->setObjectName("dataName");
    // The captions' order must match FoxProTransfer::Layout, since transferData casts the chosen
    // index to it.
    dataName->addItems(FoxProTransfer::layoutCaptions());
    auto* tables = new QGroupBox("Tables", doubles);
    auto* tableBoxes = new QVBoxLayout(tables);
    // Named "tableStock", "tableCustomer" and "tableCompany" so tableBox can find them; only Stock
    // starts checked.
    for (const char* table : {"Stock", "Customer", "Company"}) {
        auto* box = new QCheckBox(table, tables);
        box->setObjectName(QString("table%1").arg(table));
        box->setChecked(QString(table) == "Stock");
        tableBoxes->addWidget(box);
    }
    auto* dataNameBox = new QGroupBox("Data Name", doubles);
    (new QVBoxLayout(dataNameBox))->addWidget(dataName);
    QPushButton* test = addButton(DataTest::Command, [this] { DataTest(this->session).run(); });
    // No command, so addButton connects nothing: the folder dialog opens without the wait cursor,
    // and busy comes only in importFolder once a folder is chosen.
    QPushButton* import = addButton("Import .dbf files...", {});
    connect(import, &QPushButton::clicked, this, &DatabaseChangesWindow::chooseImportFolder);
    QPushButton* transfer = addButton(FoxProTransfer::Command, [this] { transferData(); });
    QPushButton* duplicates = addButton(DuplicateCodes::Command, [this] { removeDuplicates(); });
    bar->setObjectName("progress");
    // An empty bar until a command's progress moves it.
    bar->setRange(0, 1);
    bar->setValue(0);
    // The results list spans the first four rows of column 0; the bar takes row 4 across all three
    // columns.
    doublesLayout->addWidget(results, 0, 0, 4, 1);
    doublesLayout->addWidget(dataNameBox, 0, 1);
    doublesLayout->addWidget(tables, 1, 1);
    doublesLayout->addWidget(test, 0, 2);
    doublesLayout->addWidget(transfer, 1, 2);
    doublesLayout->addWidget(duplicates, 2, 2);
    doublesLayout->addWidget(import, 3, 2);
    doublesLayout->addWidget(bar, 4, 0, 1, 3);
    doublesLayout->setColumnStretch(0, 1);

    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch(1);
    exitRow->addWidget(addButton("&Exit", [this] { exit(); }));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(statementRow);
    layout->addLayout(updates);
    layout->addLayout(stockRow);
    layout->addWidget(nameFormat);
    layout->addWidget(doubles, 1);
    layout->addLayout(exitRow);
    resize(860, 560);
    statement->setFocus();
}

DatabaseChangesWindow::~DatabaseChangesWindow() = default;

QPushButton* DatabaseChangesWindow::addButton(const QString& caption,
                                              const std::function<void()>& command) {
    auto* made = new QPushButton(caption, this);
    // An empty command gives a plain button for the caller to connect.
    if (command)
        connect(made, &QPushButton::clicked, this, [this, command] { busy(command); });
    return made;
}

void DatabaseChangesWindow::busy(const std::function<void()>& command) {
    // Keeps the previous progress so the bar is lent to the session only for the length of
    // `command`.
    Progress* before = &session.progress();
    session.setProgress(barProgress.get());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The commands say their own failures; the pointer and the bar come back whatever
    // happens.
    struct Restore {
        Session& session;
        Progress* before;
        ~Restore() {
            QApplication::restoreOverrideCursor();
            session.setProgress(before);
        }
    } restore{session, before};
    command();
}

void DatabaseChangesWindow::executeStatement() {
    TypedStatement::Wording wording;
    wording.done = "Tast Completed";
    wording.failedTitle = "Error Occured";
    // `wording` is captured by reference, which holds because busy runs the command before
    // returning.
    busy([this, &wording] { TypedStatement(session, wording).execute(statement->text()); });
}

QCheckBox* DatabaseChangesWindow::tableBox(const QString& table) const {
    // Found by object name; null for a name the constructor did not make.
    return findChild<QCheckBox*>("table" + table);
}

void DatabaseChangesWindow::removeDuplicates() {
    const DuplicateCodes::Outcome outcome = DuplicateCodes(session).run(
        {tableBox("Stock")->isChecked(), tableBox("Customer")->isChecked(),
         tableBox("Company")->isChecked()});
    // A run that did not finish leaves the last results in the list.
    if (!outcome.done)
        return;
    results->clear();
    results->addItems(outcome.lines);
}

void DatabaseChangesWindow::transferData() {
    // The combo's index becomes the layout; the three boxes go in the order Stock, Customer,
    // Company.
    FoxProTransfer(session).run(static_cast<FoxProTransfer::Layout>(dataName->currentIndex()),
                                {tableBox("Stock")->isChecked(), tableBox("Customer")->isChecked(),
                                 tableBox("Company")->isChecked()});
}

void DatabaseChangesWindow::chooseImportFolder() {
    // Refused on old data before the folder is asked for.
    if (session.oldDataMode()) {
        session.prompter().inform(OldDataMessage::Text, OldDataMessage::Title,
                                  Prompter::Icon::Warning);
        return;
    }
    const QString folder =
        QFileDialog::getExistingDirectory(this, "The older program's .dbf files");
    // A cancelled dialog gives an empty folder, and nothing happens.
    if (!folder.isEmpty())
        importFolder(folder);
}

void DatabaseChangesWindow::importFolder(const QString& folder) {
    busy([this, &folder] {
        const DbfImport::Result result = DbfImport(session).importFolder(folder);
        // The list is replaced only when the import succeeded; after a failure it keeps what it
        // showed.
        if (result.ok) {
            results->clear();
            for (const DbfImport::Table& table : result.tables)
                results->addItem(QString("%1\t%2 rows").arg(table.name).arg(table.rows));
        }
        // A failure is Critical, a success with notes Warning, one without notes Information.
        const Prompter::Icon icon = !result.ok               ? Prompter::Icon::Critical
                                    : result.notes.isEmpty() ? Prompter::Icon::Information
                                                             : Prompter::Icon::Warning;
        session.prompter().inform(result.message, "Import .dbf files", icon);
    });
}

bool DatabaseChangesWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter, as EnterKey::is judges it, is consumed here, so it arms Execute without reaching
        // the box.
        if (watched == statement && (EnterKey::is(key))) {
            execute->setEnabled(true);
            execute->setFocus();
            return true;
        }
        // Up on the button goes back to the statement; every other key passes to the base filter.
        if (watched == execute && key == Qt::Key_Up) {
            statement->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DatabaseChangesWindow::exit() {
    session.setWindowOpen(WindowFlag, false);
    WindowFrame::close(this);
    // exitChosen comes after the close, with the flag already cleared.
    Q_EMIT exitChosen();
}

void DatabaseChangesWindow::closeEvent(QCloseEvent* event) {
    // A close by any route that reaches this event clears the flag, as Exit does.
    session.setWindowOpen(WindowFlag, false);
    QWidget::closeEvent(event);
}
