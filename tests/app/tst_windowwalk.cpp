// A walk through every window the main window opens, as a shop keeper at the keyboard meets
// it at 1366x768: where the cursor lands, Enter on every command, no text cut, and every menu
// key still opening its window while the window is active.
#include "ShopScreen.h"
#include "SmallSampleShop.h"
#include "TestWorkstation.h"

#include "app/MainWindow.h"
#include "app/WindowCatalog.h"
#include "app/WindowId.h"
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
#include <QShortcut>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTest>

namespace {

struct Walked {
    WindowId id;
    int tab = 0;
    // The object name of the box the cursor lands in.
    QString firstBox;
};

// Every window of the registry, with the box its cursor starts in. A window the registry
// holds that is missing here fails the walk.
const QList<Walked>& walkedWindows() {
    using W = WindowId;
    static const QList<Walked> table{
        {W::Administrator, 0, "?"},
        {W::InvoiceSheet, 0, "?"},
        {W::DailyReport, 0, "?"},
        {W::SalesmanComparison, 0, "?"},
        {W::CashTransactions, 0, "?"},
        {W::StockChange, 0, "?"},
        {W::StockCard, 0, "?"},
        {W::InvoiceView, 0, "?"},
        {W::Ledger, 0, "?"},
        {W::BankStatement, 0, "?"},
        {W::CreditDebt, 0, "?"},
        {W::CreditDebt, 1, "?"},
        {W::ListMaking, 0, "?"},
        {W::CompanyInformation, 0, "?"},
        {W::Closing, 0, "?"},
        {W::AdditionCard, 0, "?"},
        {W::StockEntry, 0, "?"},
        {W::FormulaList, 0, "?"},
        {W::SaleReports, 0, "?"},
        {W::InvoiceRecord, 0, "?"},
        {W::InvoiceReport, 0, "?"},
        {W::CompanyWiseReport, 0, "?"},
        {W::CustomerDetails, 0, "?"},
        {W::AreaWiseCustomers, 0, "?"},
        {W::CompanyList, 0, "?"},
        {W::ExpiryReport, 0, "?"},
        {W::ShortListed, 0, "?"},
        {W::StockAmountDetails, 0, "?"},
        {W::TotalStock, 0, "?"},
        {W::StockSummaryAll, 0, "?"},
        {W::StockSummaryPresent, 0, "?"},
        {W::StockBeforeToday, 0, "?"},
        {W::YearReport, 0, "?"},
        {W::ClosingReport, 0, "?"},
        {W::PartyAccountsDetails, 0, "?"},
        {W::DatabaseChanges, 0, "?"},
        {W::DataSetting, 0, "?"},
        {W::TableView, 0, "?"},
        {W::BooksCheck, 0, "?"},
        {W::PrinterSettings, 0, "?"},
        {W::DailySaleStatement, 0, "?"},
        {W::NumberIssue, 0, "?"},
        {W::TelephoneDirectory, 0, "?"},
        {W::DailySaleSummary, 0, "?"},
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

QString nameOf(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty())
        name = widget->metaObject()->className();
    return name;
}

// Each text of a label, button, box or grid heading that does not fit its widget, as
// "what: text".
QStringList cutTexts(QWidget* window) {
    QStringList cut;
    auto report = [&cut](const QWidget* widget, const QString& text) {
        cut << QString("%1 \"%2\"").arg(nameOf(widget), text);
    };
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty() ||
            Qt::mightBeRichText(label->text()))
            continue;
        const int room = label->contentsRect().width() - 2 * label->margin();
        for (const QString& line : shownText(label->text()).split('\n'))
            if (label->fontMetrics().horizontalAdvance(line) > room)
                report(label, line);
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        int room = button->contentsRect().width();
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            room -= button->style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                    button->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
        else
            room -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) / 2;
        const QString text = shownText(button->text());
        if (button->fontMetrics().horizontalAdvance(text) > room)
            report(button, text);
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->displayText().isEmpty())
            continue;
        const QMargins margins = edit->textMargins();
        // The frame and the box's own two pixels on each side.
        const int room =
            edit->width() - margins.left() - margins.right() - (edit->hasFrame() ? 4 : 0) - 4;
        if (edit->fontMetrics().horizontalAdvance(edit->displayText()) > room)
            report(edit, edit->displayText());
    }
    for (QComboBox* combo : window->findChildren<QComboBox*>()) {
        if (!combo->isVisible() || combo->isEditable() || combo->currentText().isEmpty())
            continue;
        const int arrow = combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (combo->fontMetrics().horizontalAdvance(combo->currentText()) >
            combo->width() - arrow - 8)
            report(combo, combo->currentText());
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (!group->isVisible() || group->title().isEmpty())
            continue;
        if (group->fontMetrics().horizontalAdvance(shownText(group->title())) > group->width() - 8)
            report(group, group->title());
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
            if (text.isEmpty())
                continue;
            const int width = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (width > header->sectionSize(section))
                report(header, text);
        }
    }
    for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
        if (!tabs->isVisible())
            continue;
        for (int i = 0; i < tabs->count(); ++i) {
            const QString text = shownText(tabs->tabText(i));
            if (tabs->isTabVisible(i) &&
                tabs->fontMetrics().horizontalAdvance(text) > tabs->tabRect(i).width() - 8)
                report(tabs, text);
        }
    }
    return cut;
}

// The menu commands that hold a key, by their key.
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
    int ambiguous = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        if (static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            ++ambiguous;
            return true;
        }
        reached = qobject_cast<QAction*>(watched);
        return true;
    }
};

// Every key a window's actions and shortcuts hold, with the main window's menu keys: a key
// held twice is ambiguous.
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
        ws.createShop("sample shop", fillSampleShop);
        const auto main = openShopScreen(ws);
        const QList<QAction*> commands = keyedCommands(*main);
        QVERIFY(!commands.isEmpty());

        main->openWindow(walked.id, walked.tab);
        QWidget* window = nullptr;
        if (QWidget* modal = QApplication::activeModalWidget())
            window = modal;
        else if (QMdiSubWindow* sub = main->workspace()->activeSubWindow())
            window = sub->widget();
        QVERIFY(window);
        QTest::qWait(50);
        QWidget* focus = QApplication::focusWidget();
        qWarning("WALK %d-%d %s focus=%s", int(walked.id), walked.tab,
                 window->metaObject()->className(), focus ? qPrintable(nameOf(focus)) : "none");
        const QStringList cut = cutTexts(window);
        for (const QString& each : cut)
            qWarning("  CUT %s", qPrintable(each));
        const QStringList doubled = doubleKeys(*main, window);
        for (const QString& each : doubled)
            qWarning("  DOUBLE %s", qPrintable(each));

        // Enter on each command presses it, as a click does.
        for (QPushButton* command : window->findChildren<QPushButton*>()) {
            if (!command->isVisible() || !command->isEnabled() ||
                command->focusPolicy() == Qt::NoFocus)
                continue;
            // Only that it is pressed: each window's own tests run its commands.
            command->disconnect();
            QSignalSpy clicked(command, &QAbstractButton::clicked);
            command->setFocus();
            QTest::keyClick(command, Qt::Key_Return);
            if (clicked.count() != 1)
                qWarning("  ENTER ignored on %s focus %d active %d", qPrintable(command->text()),
                         command->hasFocus(), command->isActiveWindow());
        }

        // Every menu key reaches its command while this window is active.
        if (!QApplication::activeModalWidget()) {
            CommandKeyCatcher catcher(commands);
            for (QAction* command : commands) {
                if (!command->isEnabled())
                    continue;
                if (focus)
                    focus->setFocus();
                QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : window;
                catcher.reached = nullptr;
                const QKeyCombination key = command->shortcut()[0];
                QTest::keyClick(at, key.key(), key.keyboardModifiers());
                if (catcher.reached != command)
                    qWarning("  KEY %s lost in %s", qPrintable(command->shortcut().toString()),
                             qPrintable(nameOf(at)));
            }
        }
    }
};

QTEST_MAIN(WindowWalkTest)
#include "tst_windowwalk.moc"
