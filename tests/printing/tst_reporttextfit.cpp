// How printed texts are fitted: a text too wide for its box takes the free room of its line or
// a smaller font, never a neighbour's place; a text that fits keeps its box unless it would
// touch a neighbour; report columns are sized for their widest number and heading.
#include "base/FakeClock.h"
#include "printing/ReportColumnFit.h"
#include "printing/ReportDetail.h"
#include "printing/ReportLayout.h"
#include "printing/ReportRenderer.h"
#include "printing/ReportResult.h"
#include "printing/ReportTextMeasure.h"

#include <QTest>

namespace {

using Id = ReportSectionId;
using Align = ReportControl::Align;

const QString WideAmount = QStringLiteral("123456789.12");

struct Text {
    QString caption;
    QRect box;
    Align align;
};

// One line of labels on an A4 page, laid out.
QList<ReportItem> laidOut(const QList<Text>& texts) {
    ReportLayout layout("Line", "LINE", ReportPage::a4());
    ReportSection& detail = layout.section(Id::ReportHeader);
    detail.height = 400;
    int n = 0;
    for (const Text& text : texts)
        detail.label(QString("L%1").arg(++n), text.caption, text.box, text.align);
    const FakeClock clock;
    return ReportRenderer::render(layout, clock).items;
}

// Where a text's letters print.
QPair<double, double> inkOf(const ReportItem& item) {
    ReportTextMeasure measure;
    const double width = measure.width(item.text, item.font);
    const int right = item.box.left() + item.box.width();
    switch (item.align) {
    case Align::Right:
        return {right - width, right};
    case Align::Centre:
        return {item.box.left() + (item.box.width() - width) / 2,
                item.box.left() + (item.box.width() + width) / 2};
    case Align::Left:
        break;
    }
    return {item.box.left(), item.box.left() + width};
}

ReportResult resultOf(const QList<ReportColumn>& columns, const QList<QVariantList>& values) {
    ReportData data;
    for (const ReportColumn& column : columns)
        data.columns << column.field;
    data.rows = values;
    return ReportResult::of(columns, data);
}

QList<ReportColumn> stockColumns() {
    return {ReportColumn::text("Item Name", "Name", 3000),
            ReportColumn::money("Retail", "Retail", 1000),
            ReportColumn::number("Stock:", "Stock", 500),
            ReportColumn::money("Amount", "Amount", 1200, true)};
}

} // namespace

class ReportTextFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Left margin 720: a box at 5000 twips of the content starts at 5720 on the page.
    void aTextTooWideForItsBoxIsFitted_data() {
        QTest::addColumn<QList<Text>>("texts");
        QTest::addColumn<bool>("keepsItsSize");
        QTest::newRow("free room beside a right-aligned amount: it widens leftwards")
            << QList<Text>{{WideAmount, QRect(5000, 0, 600, 300), Align::Right}} << true;
        QTest::newRow("free room beside a left-aligned name: it widens rightwards")
            << QList<Text>{{"AMOXICILLIN CLAVULANATE 457 MG", QRect(0, 0, 900, 300), Align::Left}}
            << true;
        QTest::newRow("a centred heading line wider than the page: a smaller font")
            << QList<Text>{{QString(80, 'W'), QRect(0, 0, 10466, 300), Align::Centre}} << false;
        QTest::newRow("a neighbour close on the left: a smaller font")
            << QList<Text>{{"Net Amount :", QRect(3000, 0, 1990, 300), Align::Right},
                           {WideAmount, QRect(5000, 0, 600, 300), Align::Right}}
            << false;
        QTest::newRow("a neighbour on each side of a centred caption")
            << QList<Text>{{"Code", QRect(0, 0, 2000, 300), Align::Right},
                           {"COMPANY NAME OF SOME LENGTH", QRect(2000, 0, 900, 300), Align::Centre},
                           {"Items", QRect(2900, 0, 2000, 300), Align::Left}}
            << false;
    }

    void aTextTooWideForItsBoxIsFitted() {
        QFETCH(QList<Text>, texts);
        QFETCH(bool, keepsItsSize);
        const QList<ReportItem> items = laidOut(texts);
        QCOMPARE(items.size(), texts.size());
        ReportTextMeasure measure;
        for (int i = 0; i < items.size(); ++i) {
            const ReportItem& item = items[i];
            QCOMPARE(item.text, texts[i].caption);
            QVERIFY2(measure.width(item.text, item.font) <= item.box.width(),
                     qPrintable(item.text));
            // Within the page's margins.
            QVERIFY(item.box.left() >= 720);
            QVERIFY(item.box.left() + item.box.width() <= 720 + 10466);
            for (int j = i + 1; j < items.size(); ++j)
                QVERIFY(inkOf(items[j]).first - inkOf(item).second >= ReportTextMeasure::Gutter);
        }
        // The text that did not fit is the last; it keeps its size where its line has room.
        const ReportItem& fitted = texts.size() == 3 ? items[1] : items.last();
        QCOMPARE(fitted.font.points == ReportFont().points, keepsItsSize);
        if (fitted.align == Align::Right)
            QCOMPARE(fitted.box.right(), texts.last().box.right() + 720);
    }

    // The quantity 3 beside 01-Jun-2027 read as "301-Jun-2027": each fits its box, but the
    // boxes meet.
    void textsThatFitButMeetMoveApart() {
        const QList<ReportItem> items =
            laidOut({{"3", QRect(0, 0, 1000, 300), Align::Right},
                     {"01-Jun-2027", QRect(1000, 0, 2000, 300), Align::Left}});
        QCOMPARE(items[1].box, QRect(1720, 0, 2000, 300).translated(0, 720));
        QVERIFY(inkOf(items[1]).first - inkOf(items[0]).second >= ReportTextMeasure::Gutter);
        QCOMPARE(items[0].font.points, ReportFont().points);
    }

    // Widths and sizes of report columns on paper.
    void columnsThatFitKeepTheirWidths() {
        const ReportResult rows =
            resultOf(stockColumns(), {{"PANADOL", 12.5, 30, 375.0}, {"BRUFEN", 2200.0, 4, 8800.0}});
        QVERIFY(!ReportColumnFit::fitted(rows, 10466));
    }

    void aWideAmountWidensItsColumnFromTheOthersRoom() {
        const ReportResult rows =
            resultOf(stockColumns(), {{"PANADOL", 12.5, 30, 123456789.12}, {"X", 1.0, 1, 1.0}});
        const int width = 5700;
        const QList<QRect> designed = ReportDetail::columnBoxes(rows.columns, width);
        const std::optional<QList<ReportColumn>> fitted = ReportColumnFit::fitted(rows, width);
        QVERIFY(fitted);
        const QList<QRect> boxes = ReportDetail::columnBoxes(*fitted, width);
        ReportTextMeasure measure;
        // The total is the widest text of the column, in bold.
        QVERIFY(boxes[3].width() >= measure.width(rows.totalText(3), ReportFont::of(9, true)) - 1);
        QVERIFY(boxes[3].width() > designed[3].width());
        QVERIFY(boxes[0].width() < designed[0].width());
        // The name's column gave the room; the others kept at least what they need.
        for (int i = 1; i < 3; ++i)
            QVERIFY(boxes[i].width() >=
                    measure.width(rows.columns[i].heading, ReportFont::of(9, true)));
        for (const ReportColumn& column : *fitted)
            QCOMPARE(column.points, 9.0);
        QVERIFY(boxes.last().right() < width);
    }

    // An 80 mm roll: three wide amounts can not all fit at 9 points.
    void aNarrowPagePrintsTheTableSmaller() {
        QList<ReportColumn> columns = stockColumns();
        columns.insert(2, ReportColumn::money("Purch", "Purch", 600));
        const ReportResult rows =
            resultOf(columns, {{"PANADOL", 123456789.12, 123456789.12, 1234567, 123456789.12}});
        const int width = 4305;
        const std::optional<QList<ReportColumn>> fitted = ReportColumnFit::fitted(rows, width);
        QVERIFY(fitted);
        const double points = fitted->first().points;
        QVERIFY(points < 9);
        QVERIFY(points > 4);
        ReportTextMeasure measure;
        const QList<QRect> boxes = ReportDetail::columnBoxes(*fitted, width);
        for (int i = 0; i < fitted->size(); ++i) {
            QCOMPARE(fitted->at(i).points, points);
            QVERIFY(measure.width(fitted->at(i).heading, ReportFont::of(points, true)) <=
                    boxes[i].width());
            if (i > 0)
                QVERIFY(measure.width(rows.text(0, i), ReportFont::of(points)) <= boxes[i].width());
        }
    }
};

QTEST_MAIN(ReportTextFitTest)
#include "tst_reporttextfit.moc"
