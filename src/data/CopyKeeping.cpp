/*
 * Decides which copies of one kind to remove, without removing anything. Copies are sorted newest
 * first, and each is kept by its kind's rule, by age or by rank. Daily copies are also kept when
 * they are the newest of their ISO week or calendar month within a window. The newest verified
 * copy is always kept.
 */
#include "data/CopyKeeping.h"

#include <QDate>
#include <QSet>
#include <algorithm>

namespace {

// The newest copy of each bucket (a week, a month) is the one that stands for it.
template <typename Bucket>
QSet<QString> newestOfEach(const QList<DataCopies::Copy>& newestFirst, const Bucket& bucketOf) {
    // The list is newest first, so the first copy seen in a bucket is that bucket's newest.
    QSet<QString> taken;
    QSet<QString> kept;
    for (const DataCopies::Copy& copy : newestFirst) {
        const QString bucket = bucketOf(copy.made.date());
        if (!taken.contains(bucket)) {
            taken.insert(bucket);
            kept.insert(copy.path);
        }
    }
    return kept;
}

QString weekOf(const QDate& day) {
    int year = 0;
    // weekNumber gives the ISO week and sets `year` to its ISO year, which can differ from the
    // calendar year around the new year. Using that year keeps each week's key unique.
    const int week = day.weekNumber(&year);
    return QString("%1-W%2").arg(year).arg(week);
}

QString monthOf(const QDate& day) {
    return day.toString("yyyy-MM");
}

} // namespace

QStringList CopyKeeping::toRemove(const QString& kind, QList<DataCopies::Copy> copies,
                                  const QDateTime& now) const {
    // A stable sort keeps copies with equal times in their given order; the index then serves as
    // the rank for evening and manual copies.
    std::stable_sort(
        copies.begin(), copies.end(),
        [](const DataCopies::Copy& a, const DataCopies::Copy& b) { return a.made > b.made; });
    const QDate today = now.date();
    // With dailyDays 7, a daily copy is kept when its date is after today minus 7, so the last
    // seven days including today. With eveningKept 5, indexes 0 to 4 are kept.
    const auto newestFirstKept = [&](const DataCopies::Copy& copy, int index) {
        if (kind == Daily)
            return copy.made.date() > today.addDays(-settings.dailyDays);
        if (kind == Evening)
            return index < settings.eveningKept;
        if (kind == Manual)
            return index < settings.manualKept;
        if (kind == BeforeChanges || kind == BeforeRestore)
            return copy.made > now.addDays(-settings.changeDays);
        return true; // closings, and any kind this program does not prune
    };
    QSet<QString> weekly;
    QSet<QString> monthly;
    if (kind == Daily) {
        weekly = newestOfEach(copies, weekOf);
        monthly = newestOfEach(copies, monthOf);
    }
    // With the defaults, weeksBack is 7 + 7×4 = 35 days before today, and monthsBack is 12 months
    // back.
    const QDate weeksBack = today.addDays(-settings.dailyDays - 7 * settings.weeklyWeeks);
    const QDate monthsBack = today.addMonths(-settings.monthlyMonths);
    bool checkedKept = false;
    QStringList removed;
    for (int i = 0; i < copies.size(); ++i) {
        const DataCopies::Copy& copy = copies[i];
        const QDate day = copy.made.date();
        bool kept = newestFirstKept(copy, i) || (weekly.contains(copy.path) && day > weeksBack) ||
                    (monthly.contains(copy.path) && day > monthsBack);
        // However old, the newest checked copy is what a restore would need.
        if (copy.verified && !checkedKept) {
            checkedKept = true;
            kept = true;
        }
        if (!kept)
            removed << copy.path;
    }
    return removed;
}
