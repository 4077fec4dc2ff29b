// The line-entry base of the grid forms: the line store with its cursor and rows, the pick
// list, and the key table.
#include "base/KeyTable.h"
#include "base/LineStore.h"
#include "base/PickList.h"

#include <QTest>

namespace {

struct Line {
    QString text;
    int place = 0; // kept by the place a line moves into
    bool operator==(const Line&) const = default;
};

QList<Line> linesOf(int count) {
    QList<Line> made;
    for (int i = 0; i < count; ++i)
        made.append({QString::number(i), i});
    return made;
}

QStringList textsOf(const LineStore<Line>& store) {
    QStringList texts;
    for (const Line& each : store.lines())
        texts << each.text;
    return texts;
}

// A form that records the calls its keys make.
struct Form {
    QStringList calls;
    void up() { calls << "up"; }
    void enter() { calls << "enter"; }
};

enum class Place { Grid, Header, List };
enum class Outcome { Ignored, Handled, Special };
using Table = KeyTable<Form, Place, Outcome>;

} // namespace

class LineEntryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The cursor stays between the first line and the free one; the rows follow it.
    void theRowsFollowTheCursor() {
        LineStore<Line> store(20, 5);
        store.restore(linesOf(12), 20);
        QCOMPARE(store.count(), 12);
        QCOMPARE(store.cursor(), 12);      // the free line
        QCOMPARE(store.firstVisible(), 8); // the last four lines over the free one
        QCOMPARE(store.cursorRow(), 4);
        QVERIFY(store.rowEnabled(4));
        store.moveCursor(99);
        QCOMPARE(store.cursor(), 12);
        store.moveCursor(6);
        QCOMPARE(store.firstVisible(), 6);
        QCOMPARE(store.cursorRow(), 0);
        store.moveCursor(11);
        QCOMPARE(store.firstVisible(), 7);
        QCOMPARE(store.cursorRow(), 4);
        store.moveCursor(-3);
        QCOMPARE(store.cursor(), 0);
        QCOMPARE(store.firstVisible(), 0);
        QVERIFY(!store.rowEnabled(13 - store.firstVisible()));
        QCOMPARE(store.line(12), Line());
        QCOMPARE(store.line(-1), Line());
    }

    // A line put on the free one is added; on a stored line it replaces it.
    void putAddsOnTheFreeLineOnly() {
        LineStore<Line> store(3, 2);
        QVERIFY(store.put({"a", 0}));
        QCOMPARE(store.count(), 1);
        QVERIFY(!store.put({"b", 0}));
        QCOMPARE(textsOf(store), QStringList{"b"});
        store.moveCursor(1);
        QVERIFY(!store.cursorOnLine());
        QVERIFY(store.put({"c", 0}));
        QCOMPARE(textsOf(store), (QStringList{"b", "c"}));
    }

    // The lines below a removed one move up; what a place keeps stays with the place.
    void removingMovesTheLinesUp() {
        LineStore<Line> store(10, 4);
        store.restore(linesOf(4), 10);
        store.removeAt(1, [](Line& arriving, const Line& place) { arriving.place = place.place; });
        QCOMPARE(textsOf(store), (QStringList{"0", "2", "3"}));
        QCOMPARE(store.line(1).place, 1);
        QCOMPARE(store.line(2).place, 2);
        QCOMPARE(store.line(3), Line());
        store.removeAt(0);
        QCOMPARE(textsOf(store), (QStringList{"2", "3"}));
        QCOMPARE(store.line(0).place, 1); // a plain removal moves whole lines
    }

    // A restore takes at most the limit and what the store holds, and nothing of before.
    void restoreKeepsToTheLimit() {
        LineStore<Line> store(6, 3);
        store.restore(linesOf(5), 6);
        store.restore(linesOf(9), 4);
        QCOMPARE(store.count(), 4);
        QCOMPARE(store.line(4), Line());
        store.restore(linesOf(9), 100);
        QCOMPARE(store.count(), 6);
        store.restore({}, 6);
        QCOMPARE(store.count(), 0);
        QCOMPARE(store.firstVisible(), 0);
    }

    void thePickListShowsTheCursor() {
        PickList<int> list(3);
        QVERIFY(!list.isOpen());
        list.moveDown();
        QCOMPARE(list.cursor(), 0);
        list.open({10, 11, 12, 13, 14});
        QCOMPARE(list.visibleCount(), 3);
        for (int i = 0; i < 3; ++i)
            list.moveDown();
        QCOMPARE(list.cursor(), 3);
        QCOMPARE(list.top(), 1);
        list.moveDown();
        list.moveDown();
        QCOMPARE(list.chosen(), 14);
        QCOMPARE(list.top(), 2);
        for (int i = 0; i < 3; ++i)
            list.moveUp();
        QCOMPARE(list.cursor(), 1);
        QCOMPARE(list.top(), 1);
        list.close();
        QVERIFY(!list.hasChoice());
    }

    // The first binding that matches wins; Ctrl decides between bindings, Shift and the
    // keypad do not unless asked for; Enter is Return.
    void theFirstMatchingBindingWins() {
        const Table table({
            {{Place::Grid},
             Qt::Key_Up,
             KeyModifiers::Ctrl,
             [](Form&, Place, const QString&) { return Outcome::Special; }},
            {{Place::Grid, Place::Header},
             Qt::Key_Up,
             KeyModifiers::WithoutCtrl,
             Table::run<&Form::up>},
            {{Place::Grid}, Qt::Key_Return, KeyModifiers::Any, Table::run<&Form::enter>},
            {{Place::Header},
             Qt::Key_Plus,
             KeyModifiers::CtrlKeypad,
             [](Form&, Place, const QString&) { return Outcome::Special; }},
            {{Place::List},
             Table::AnyKey,
             KeyModifiers::Any,
             [](Form& form, Place, const QString& typed) {
                 form.calls << typed;
                 return Outcome::Handled;
             }},
        });
        Form form;
        QCOMPARE(table.press(form, Place::Grid, Qt::Key_Up, Qt::ControlModifier), Outcome::Special);
        QCOMPARE(table.press(form, Place::Grid, Qt::Key_Up, Qt::ShiftModifier | Qt::KeypadModifier),
                 Outcome::Handled);
        QCOMPARE(table.press(form, Place::Header, Qt::Key_Up, Qt::ControlModifier),
                 Outcome::Ignored);
        QCOMPARE(table.press(form, Place::Grid, Qt::Key_Enter, Qt::KeypadModifier),
                 Outcome::Handled);
        QCOMPARE(table.press(form, Place::Header, Qt::Key_Return, Qt::NoModifier),
                 Outcome::Ignored);
        QCOMPARE(table.press(form, Place::Header, Qt::Key_Plus, Qt::ControlModifier),
                 Outcome::Ignored);
        QCOMPARE(table.press(form, Place::Header, Qt::Key_Plus,
                             Qt::ControlModifier | Qt::KeypadModifier),
                 Outcome::Special);
        QCOMPARE(table.press(form, Place::List, Qt::Key_Z, Qt::NoModifier, "typed"),
                 Outcome::Handled);
        QCOMPARE(form.calls, (QStringList{"up", "enter", "typed"}));
    }
};

QTEST_GUILESS_MAIN(LineEntryTest)
#include "tst_lineentry.moc"
