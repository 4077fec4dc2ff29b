/*
 * Adds the column-driven part of a layout. `columnBoxes` splits the content width among the
 * columns in proportion to their widths. `generate` places the headings, the detail fields and the
 * totals in those boxes. `firstTotalLeft` uses the same boxes, so a layout's captions line up with
 * the generated controls.
 */
#include "printing/ReportDetail.h"

#include "printing/ReportLayout.h"
#include "printing/ReportTextMeasure.h"

QList<QRect> ReportDetail::columnBoxes(const QList<ReportColumn>& columns, int contentWidth,
                                       int top, int height) {
    // Only columns that share a line count toward the sum. A width below 1 counts as 1, so every
    // shared column gets a share and the sum is above zero whenever one exists.
    long long sum = 0;
    for (const ReportColumn& column : columns)
        if (!column.ownLine)
            sum += std::max(column.widthTwips, 1);
    QList<QRect> boxes;
    long long left = 0;
    // Half a gutter inside each side, so that neighbouring columns' texts never touch.
    const int inset = ReportTextMeasure::Gutter / 2;
    for (const ReportColumn& column : columns) {
        if (column.ownLine) {
            // A column on a line of its own spans the content width, less half a gutter on each
            // side. It does not move `left`, so the next shared column starts where the previous
            // one ended.
            boxes << QRect(inset, top, std::max(0, contentWidth - 2 * inset), height);
            continue;
        }
        // For example, widths 1000 and 3000 on an 8000-twip width: the sum is 4000, so the columns
        // take 2000 and 6000. Integer division can leave the last box a few twips short of the
        // edge.
        const long long width = sum > 0 ? std::max(column.widthTwips, 1) * contentWidth / sum : 0;
        // A share narrower than a whole gutter gives a box of width 0.
        const int inside = static_cast<int>(std::max(0LL, width - 2 * inset));
        boxes << QRect(static_cast<int>(left) + inset, top, inside, height);
        left += width;
    }
    return boxes;
}

int ReportDetail::firstTotalLeft(const QList<ReportColumn>& columns, int contentWidth) {
    const QList<QRect> boxes = columnBoxes(columns, contentWidth);
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].total)
            return boxes[i].left();
    // With no totalled column, a caption may take the whole row.
    return contentWidth;
}

void ReportDetail::generate(ReportLayout& layout, const QList<ReportColumn>& columns) {
    const int width = layout.page().contentWidth();
    ReportSection& heading = layout.section(ReportSectionId::PageHeader);
    // The heading row goes below whatever the page heading already holds, 40 twips under its
    // current height.
    const int headingTop = heading.height;
    // Columns on a line of their own print first; the others a line below them.
    bool ownLines = false;
    for (const ReportColumn& column : columns)
        ownLines = ownLines || column.ownLine;
    // When any column has a line of its own, the shared columns move down one row height, and the
    // own-line columns keep the first line.
    const auto below = [&](int i, int line) { return ownLines && !columns[i].ownLine ? line : 0; };
    const int headingLines = ownLines ? 2 : 1;
    const QList<QRect> headingBoxes = columnBoxes(columns, width, headingTop + 40, 240);
    for (int i = 0; i < columns.size(); ++i)
        heading.label(QString("Head%1").arg(i + 1), columns[i].heading,
                      headingBoxes[i].translated(0, below(i, RowHeight)), columns[i].align(),
                      ReportFont::of(columns[i].points, true));
    // With an own-line column this is 320 + 280 = 600 twips. The rule is drawn 20 twips above the
    // heading's new foot.
    const int headingHeight = HeadingHeight + (headingLines - 1) * RowHeight;
    heading.line(QStringLiteral("HeadLine"), QRect(0, headingTop + headingHeight - 20, width, 0));
    heading.height = headingTop + headingHeight;

    ReportSection& detail = layout.section(ReportSectionId::Detail);
    detail.controls.clear();
    // The detail is one row high, or two when a column has its own line. Each field sits 20 twips
    // down and is 240 twips high.
    detail.height = RowHeight * headingLines;
    const QList<QRect> boxes = columnBoxes(columns, width, 20, RowHeight - 40);
    for (int i = 0; i < columns.size(); ++i) {
        ReportControl& field =
            detail.field(QString("Field%1").arg(i + 1), columns[i].field,
                         boxes[i].translated(0, below(i, RowHeight)), columns[i].picture(),
                         columns[i].align(), ReportFont::of(columns[i].points));
        // The field is bound by position, so the layout's data must come in the columns' order.
        field.columnIndex = i;
    }

    bool totals = false;
    for (const ReportColumn& column : columns)
        totals = totals || column.total;
    // Without any totalled column, the report footer is left untouched.
    if (!totals)
        return;
    ReportSection& footer = layout.section(ReportSectionId::ReportFooter);
    footer.line(QStringLiteral("TotalLine"), QRect(0, 20, width, 0));
    // The totals sit 60 twips down, under the rule drawn at 20.
    const QList<QRect> totalBoxes = columnBoxes(columns, width, 60, RowHeight - 40);
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i].total)
            continue;
        const QString name =
            columns[i].totalName.isEmpty() ? QString("Total%1").arg(i + 1) : columns[i].totalName;
        ReportControl& total =
            footer.total(name, ReportControl::Function::Sum, columns[i].field,
                         ReportControl::Scope::Report, totalBoxes[i], columns[i].picture(),
                         columns[i].align(), ReportFont::of(columns[i].points, true));
        total.columnIndex = i;
    }
    // A footer already taller than TotalsHeight keeps its height.
    footer.height = std::max(footer.height, TotalsHeight);
}
