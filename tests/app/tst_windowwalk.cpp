// A walk through every window the main window opens, as a shop keeper at the keyboard meets
// it at 1366x768: where the cursor lands, Enter on every command, no text cut, no key held
// twice, and every menu key still opening its window while the window is active. Then the
// keys, the date and the colour of the invoice view and the stock change's company list.
#include "ShopScreen.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "app/WindowId.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "sample/SampleShop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

struct Walked {
    WindowId id;
    int tab = 0;
    // Where the cursor lands: a box's object name, a button's caption.
    QString firstBox;
};

// Every window of the registry, with the box its cursor starts in. A window the registry
// holds that is missing here fails the walk.
const QList<Walked>& walkedWindows() {
    using W = WindowId;
    static const QList<Walked> table{
        {W::Administrator, 0, "oldPassword"},
        {W::InvoiceSheet, 0, "accountBox"},
        {W::DailyReport, 0, "qt_tabwidget_tabbar"},
        {W::SalesmanComparison, 0, "salesmanId"},
        {W::CashTransactions, 0, "&Today"},
        {W::StockChange, 0, "box0"},
        {W::StockCard, 0, "numberBox"},
        {W::InvoiceView, 0, "number"},
        {W::Ledger, 0, "code"},
        {W::BankStatement, 0, "depositDetails"},
        {W::CreditDebt, 0, "number"},
        {W::CreditDebt, 1, "code"},
        {W::ListMaking, 0, "companies"},
        {W::CompanyInformation, 0, "nameBox"},
        {W::Closing, 0, "Make the Closing"},
        {W::AdditionCard, 0, "companyCode"},
        {W::StockEntry, 0, "partyCodeBox"},
        {W::FormulaList, 0, "formulaGrid"},
        {W::SaleReports, 0, "Date"},
        {W::InvoiceRecord, 0, "list"},
        {W::InvoiceReport, 0, "dateFrom"},
        {W::CompanyWiseReport, 0, "QComboBox"},
        {W::CustomerDetails, 0, "areaList"},
        {W::AreaWiseCustomers, 0, "ReportGrid"},
        {W::CompanyList, 0, "ReportGrid"},
        {W::ExpiryReport, 0, "monthPicker"},
        {W::ShortListed, 0, "ReportGrid"},
        {W::StockAmountDetails, 0, "ReportGrid"},
        {W::TotalStock, 0, "ReportGrid"},
        {W::StockSummaryAll, 0, "ReportGrid"},
        {W::StockSummaryPresent, 0, "ReportGrid"},
        {W::StockBeforeToday, 0, "ReportGrid"},
        {W::YearReport, 0, "ReportGrid"},
        {W::ClosingReport, 0, "ReportGrid"},
        {W::PartyAccountsDetails, 0, "ReportGrid"},
        {W::DatabaseChanges, 0, "statement"},
        {W::DataSetting, 0, "password"},
        {W::TableView, 0, "query"},
        {W::BooksCheck, 0, "ReportGrid"},
        {W::PrinterSettings, 0, "QComboBox"},
        {W::DailySaleStatement, 0, "&Today"},
        {W::NumberIssue, 0, "details"},
        {W::TelephoneDirectory, 0, "qt_tabwidget_tabbar"},
        {W::DailySaleSummary, 0, "&Today"},
    };
    return table;
}

constexpr WindowId LastWindow = WindowId::DailySaleSummary;

void fillSampleShop(TestWorkstation& ws) {
    SampleShop(ws.session(), smallSampleShop()).generate();
}

// A caption as shown: "&" marks the access key and takes no room.
QString shownText(QString text) {
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace('\x01', '&');
    return text;
}

// A widget by its object name, a button without one by its caption.
QString nameOf(const QWidget* widget) {
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return widget->metaObject()->className();
}

// A text that does not fit its widget, with the pixels it needs and has.
QString cutText(const QWidget* widget, const QString& text, int needs, int room) {
    return QString("%1 \"%2\" needs %3 of %4 pixels")
        .arg(nameOf(widget), text)
        .arg(needs)
        .arg(room);
}

// Each text of a label, button, box, tab or grid heading that does not fit its widget.
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    auto report = [&cut](const QWidget* widget, const QString& text, int needs, int room) {
        cut << cutText(widget, text, needs, room);
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        const int room = label->contentsRect().width() - 2 * label->margin();
        for (const QString& line : shownText(label->text()).split('\n'))
            if (const int needs = label->fontMetrics().horizontalAdvance(line); needs > room)
                report(label, line, needs, room);
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        int room = button->contentsRect().width();
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else
            room -= button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        const QString text = shownText(button->text());
        if (const int needs = button->fontMetrics().horizontalAdvance(text); needs > room)
            report(button, text, needs, room);
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->displayText().isEmpty())
            continue;
        const QMargins margins = edit->textMargins();
        // The frame and the box's own two pixels on each side.
        const int room =
            edit->width() - margins.left() - margins.right() - (edit->hasFrame() ? 4 : 0) - 4;
        if (const int needs = edit->fontMetrics().horizontalAdvance(edit->displayText());
            needs > room)
            report(edit, edit->displayText(), needs, room);
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->isEditable() || combo->currentText().isEmpty())
            continue;
        const int room =
            combo->width() - combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 8;
        if (const int needs = combo->fontMetrics().horizontalAdvance(combo->currentText());
            needs > room)
            report(combo, combo->currentText(), needs, room);
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (!group->isVisible() || group->title().isEmpty())
            continue;
        const int needs = group->fontMetrics().horizontalAdvance(shownText(group->title()));
        if (needs > group->width() - 8)
            report(group, group->title(), needs, group->width() - 8);
    }
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
        if (!header->isVisible() || header->orientation() != Qt::Horizontal || !header->model())
            continue;
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                continue;
            const QString text =
                header->model()->headerData(section, Qt::Horizontal).toString().trimmed();
            const int needs = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (!text.isEmpty() && needs > header->sectionSize(section))
                report(header, text, needs, header->sectionSize(section));
        }
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = shownText(tabs->tabText(i));
            const int needs = tabs->fontMetrics().horizontalAdvance(text);
            if (tabs->isTabVisible(i) && needs > tabs->tabRect(i).width() - 8)
                report(tabs, text, needs, tabs->tabRect(i).width() - 8);
        }
    }
    return cut;
}

// Each text of a grid's cells in sight that does not fit its column: a figure cut to its
// first digits reads as another figure. (A long name may end in "...".)
QStringList cutCells(QAbstractItemView* grid) {
    QStringList cut;
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(row, column);
            const QRect place = grid->visualRect(cell);
            if (place.isEmpty() || !grid->viewport()->rect().intersects(place))
                continue;
            const QString text = cell.data(Qt::DisplayRole).toString();
            const QVariant font = cell.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : grid->font());
            const int needs = metrics.horizontalAdvance(text) + 2 * margin;
            if (!text.isEmpty() && needs > place.width())
                cut << cutText(grid, text, needs, place.width());
        }
    }
    return cut;
}

// The menu commands that hold a key.
QList<QAction*> keyedCommands(MainWindow& main) {
    QList<QAction*> keyed;
    for (QMenu* menu : main.findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->shortcut().isEmpty() && !action->menu())
                keyed << action;
    return keyed;
}

// Takes the shortcut events of the menu commands, so that a key pressed reaches its command
// without opening anything; an ambiguous key reaches no command.
class CommandKeyCatcher : public QObject {
public:
    explicit CommandKeyCatcher(const QList<QAction*>& actions) {
        for (QAction* action : actions)
            action->installEventFilter(this);
    }
    QAction* reached = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        if (!static_cast<QShortcutEvent*>(event)->isAmbiguous())
            reached = qobject_cast<QAction*>(watched);
        return true;
    }
};

// Every key the window's actions and shortcuts (its frame's too) hold, with the main
// window's menu keys: a key held twice is ambiguous.
QStringList doubleKeys(MainWindow& main, QWidget* window) {
    QHash<QString, QStringList> holders;
    auto hold = [&holders](const QKeySequence& key, const QString& who) {
        if (!key.isEmpty())
            holders[key.toString()] << who;
    };
    for (QAction* action : keyedCommands(main))
        hold(action->shortcut(), "menu " + action->text());
    QWidget* scope = window;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        scope = sub;
    for (QAction* action : scope->findChildren<QAction*>())
        if (action->isEnabled())
            for (const QKeySequence& key : action->shortcuts())
                hold(key, "action " + action->text());
    for (QShortcut* shortcut : scope->findChildren<QShortcut*>())
        if (shortcut->isEnabled())
            for (const QKeySequence& key : shortcut->keys())
                hold(key, "shortcut of " + nameOf(qobject_cast<QWidget*>(shortcut->parent())));
    QStringList doubled;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        if (it.value().size() > 1)
            doubled << it.key() + ": " + it.value().join(", ");
    return doubled;
}

// The main window over a sample shop that stands in December, the month of the longest date
// texts ("14 - December - 2026").
std::unique_ptr<MainWindow> openSampleScreen(TestWorkstation& ws) {
    ws.clock().set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    ws.createShop("sample shop", fillSampleShop);
    // The table view asks the administrator password (a fresh shop's) first.
    ws.prompter().queueInput(QString("1"));
    return openShopScreen(ws);
}

// The window just opened: a dialog run to its end, or the work area's active window.
QWidget* activeWindow(MainWindow& main) {
    QTest::qWait(50); // nothing moves the cursor afterwards
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    QMdiSubWindow* sub = main.workspace()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

} // namespace

class WindowWalkTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRegisteredWindowIsWalked() {
        const WindowRegistry registry = WindowCatalog::all();
        for (int id = 0; id <= int(LastWindow); ++id) {
            if (!registry.contains(WindowId(id)))
                continue;
            const bool walked = std::any_of(walkedWindows().begin(), walkedWindows().end(),
                                            [id](const Walked& w) { return int(w.id) == id; });
            QVERIFY2(walked, qPrintable(QString("Window %1 is not walked").arg(id)));
        }
    }

    void walk_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < walkedWindows().size(); ++row)
            QTest::addRow("%d-%d", int(walkedWindows()[row].id), walkedWindows()[row].tab) << row;
    }

    void walk() {
        QFETCH(int, row);
        const Walked walked = walkedWindows()[row];
        TestWorkstation ws;
        const auto main = openSampleScreen(ws);
        const QList<QAction*> commands = keyedCommands(*main);
        QVERIFY(!commands.isEmpty());

        main->openWindow(walked.id, walked.tab);
        QWidget* window = activeWindow(*main);
        QVERIFY(window);
        QStringList faults;
        QWidget* first = QApplication::focusWidget();
        if (const QString at = first ? nameOf(first) : "nothing"; at != walked.firstBox)
            faults << QString("The cursor lands in %1, not in %2").arg(at, walked.firstBox);
        for (const QString& cut : cutTexts(window))
            faults << "Cut: " + cut;
        for (const QString& doubled : doubleKeys(*main, window))
            faults << "Ambiguous: " + doubled;

        // Enter on each command presses it, as a click does. Only that it is pressed: each
        // window's own tests run its commands.
        for (QPushButton* command : window->findChildren<QPushButton*>()) {
            if (!command->isVisible() || !command->isEnabled() ||
                command->focusPolicy() == Qt::NoFocus)
                continue;
            command->disconnect();
            QSignalSpy clicked(command, &QAbstractButton::clicked);
            command->setFocus();
            QTest::keyClick(command, Qt::Key_Return);
            if (clicked.count() != 1)
                faults << "Enter does not press " + command->text();
        }

        // Every menu key reaches its command while this window is active; a dialog that runs
        // to its end keeps the keys to itself.
        if (!QApplication::activeModalWidget()) {
            CommandKeyCatcher catcher(commands);
            for (QAction* command : commands) {
                if (!command->isEnabled())
                    continue;
                if (first)
                    first->setFocus();
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                catcher.reached = nullptr;
                const QKeyCombination key = command->shortcut()[0];
                QTest::keyClick(at, key.key(), key.keyboardModifiers());
                if (catcher.reached != command)
                    faults << QString("%1 (%2) does not run from %3")
                                  .arg(command->shortcut().toString(), command->text(), nameOf(at));
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The invoice view's keys work from its rows as from its number box: Tab and Shift+Tab
    // leave the rows, Up on the first row goes back to the number, a digit starts another
    // number, Esc closes the view.
    void theInvoiceViewKeysWorkFromItsRows_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier);
        QTest::newRow("Up on the first row") << int(Qt::Key_Up) << int(Qt::NoModifier);
        QTest::newRow("a digit") << int(Qt::Key_5) << int(Qt::NoModifier);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    }
    void theInvoiceViewKeysWorkFromItsRows() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TestWorkstation ws;
        const auto main = openSampleScreen(ws);
        main->commandAction("Invoice &View")->trigger();
        QWidget* window = activeWindow(*main);
        QVERIFY(window);
        auto* number = window->findChild<QLineEdit*>("number");
        auto* rows = window->findChild<QTableWidget*>("rows");
        QVERIFY(number && rows);
        QTRY_COMPARE(QApplication::focusWidget(), number);
        number->setText(ws.db().value("select max(InvNo) from invpar").toString());
        QTest::keyClick(number, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), rows);
        QCOMPARE(rows->currentRow(), 0);

        QTest::keyClick(rows, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (key == Qt::Key_Escape) {
            QTRY_VERIFY(!main->findChild<QTableWidget*>("rows"));
            return;
        }
        QVERIFY(QApplication::focusWidget() != rows);
        if (key == Qt::Key_5) {
            QCOMPARE(QApplication::focusWidget(), number);
            QCOMPARE(number->text(), QString("5"));
        }
        if (key == Qt::Key_Up)
            QCOMPARE(QApplication::focusWidget(), number);
    }

    // The invoice view is painted in its colour (settings row 25).
    void theInvoiceViewTakesItsColour() {
        TestWorkstation ws;
        const QColor chosen(200, 220, 170);
        ws.clock().set(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        ws.createShop("sample shop", fillSampleShop);
        SettingsStore(ws.db()).write(SettingsRow::InvoiceViewBackground,
                                     chosen.red() + 256 * chosen.green() + 65536 * chosen.blue());
        const auto main = openShopScreen(ws);
        main->commandAction("Invoice &View")->trigger();
        QWidget* window = activeWindow(*main);
        QVERIFY(window);
        // As the work area shows it: a colour only in the palette is never painted.
        const QPoint corner = window->mapTo(main.get(), QPoint(2, 2));
        QCOMPARE(main->grab().toImage().pixelColor(corner), chosen);
    }

    // The stock change's company list names its company from the start: "Unknown" for all
    // companies, before any Enter.
    void theStockChangeNamesItsCompanyFromTheStart() {
        TestWorkstation ws;
        const auto main = openSampleScreen(ws);
        QWidget* window = companyItems(*main);
        QVERIFY(window);
        QCOMPARE(window->findChild<QLabel*>("listCompanyName")->text(), QString("Unknown"));
    }

    // The company list shows the prices as money, never a double cut to its first digits.
    void theStockChangeShowsPricesAsMoney() {
        TestWorkstation ws;
        const auto main = openSampleScreen(ws);
        QWidget* window = companyItems(*main);
        QVERIFY(window);
        auto* company = window->findChild<QLineEdit*>("listCompany");
        company->setFocus();
        QTest::keyClick(company, Qt::Key_Return);
        auto* items = window->findChild<QTableWidget*>("items");
        QVERIFY(items->rowCount() > 0);
        int price = -1;
        for (int column = 0; column < items->columnCount(); ++column)
            if (items->horizontalHeaderItem(column)->text() == "Perpr")
                price = column;
        QVERIFY(price >= 0);
        const QRegularExpression money("^-?\\d+(\\.\\d{1,2})?$");
        for (int row = 0; row < items->rowCount(); ++row)
            QVERIFY2(money.match(items->item(row, price)->text()).hasMatch(),
                     qPrintable(items->item(row, price)->text()));
        QCOMPARE(cutTexts(window), QStringList{});
        QCOMPARE(cutCells(items), QStringList{});
    }

private:
    // The stock change opened from its menu item, on its "Company Items" page.
    static QWidget* companyItems(MainWindow& main) {
        main.commandAction("Cha&nge Stock")->trigger();
        QWidget* window = activeWindow(main);
        if (auto* pages = window ? window->findChild<QTabWidget*>() : nullptr)
            pages->setCurrentIndex(1);
        return window;
    }
};

QTEST_MAIN(WindowWalkTest)
#include "tst_windowwalk.moc"
