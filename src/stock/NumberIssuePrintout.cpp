/*
 * Lays out the numbers list in fixed columns on a TextPage, then copies every line of it, headings
 * and rules included, into a one-page PageText in the printout's font, sized by the row count.
 */
#include "stock/NumberIssuePrintout.h"

#include "base/Rounding.h"
#include "printing/TextPage.h"

namespace {

constexpr int NumberListExtraTwips = 4800;

QString numberListAmount(double amount) {
    return Rounding::formatted(amount, 2);
}

} // namespace

QString NumberIssuePrintout::spacedDate(const QDate& date) {
    return date.toString(" dd - MM - yyyy ");
}

PageText NumberIssuePrintout::page(const QString& doctorEntry, const NumberIssuePeriod& period,
                                   const QList<NumberIssueRow>& rows, double sum) {
    TextPage text;
    text.line().append("DOCTOR NAME : " + doctorEntry.toUpper());
    text.blank();
    text.line().append("NUMBERS LIST");
    // A range prints both ends even when they are the same day; a single day prints only `from`.
    if (period.range)
        text.line().append("FROM DATED : " + spacedDate(period.from) +
                           "TO   : " + spacedDate(period.to));
    else
        text.line().append("DATED : " + spacedDate(period.from));
    text.rule(RuleWidth, '=');
    text.line().append(
        "Date                 Num    Name                                       Amount");
    text.rule(RuleWidth, '=');
    for (const NumberIssueRow& row : rows)
        text.line()
            .at(1, row.date.toString("dd-MM-yyyy"))
            .at(NumberColumn, QString::number(row.number), NameColumn - NumberColumn - 1)
            // Cut short of the longest amount, so the two never run together.
            .at(NameColumn, row.name, AmountEnd - NameColumn - 12)
            .rightAt(AmountEnd, numberListAmount(row.amount));
    text.rule(RuleWidth, '=');
    text.line().append("TOTAL :").rightAt(AmountEnd, numberListAmount(sum));

    PageText page;
    page.lineTwips = LineTwips;
    // Ten rows give 10 × 240 + 4800 = 7200 twips; the fixed part stays the same for a day or a
    // period.
    page.heightTwips = static_cast<int>(rows.size()) * LineTwips + NumberListExtraTwips;
    for (int i = 0; i < text.lineCount(); ++i)
        page.add(text.lineAt(i).text(), Font, FontSize);
    return page;
}
