#pragma once

#include "printing/ReportItem.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>

// Lays out one page of a report when it is asked for; shared by the copies of its document
// and safe to ask from several threads at once.
class ReportPageSource {
public:
    virtual ~ReportPageSource() = default;
    virtual QList<ReportItem> items(int page) const = 0;
};

// A report laid out on its pages: every text and line it draws, where and on which page.
// The painter draws from it, the preview shows it, and tests read it instead of pixels.
// A long report keeps only where its pages break (`pages`), and each page's items are laid
// out when it is painted, so its size does not grow with its texts.
struct ReportDocument {
    QString name;   // the layout's name
    QString title;  // the layout's title, the printout's document name
    QSize pageSize; // twips; every page the same
    int pageCount = 0;
    QList<ReportItem> items;                       // a document laid out whole
    std::shared_ptr<const ReportPageSource> pages; // or one laid out page by page

    QList<ReportItem> onPage(int page) const {
        if (pages)
            return page >= 1 && page <= pageCount ? pages->items(page) : QList<ReportItem>();
        QList<ReportItem> found;
        for (const ReportItem& item : items)
            if (item.page == page)
                found << item;
        return found;
    }
    // Every item, every page laid out (a test's look at the whole report).
    QList<ReportItem> allItems() const {
        if (!pages)
            return items;
        QList<ReportItem> all;
        for (int page = 1; page <= pageCount; ++page)
            all << pages->items(page);
        return all;
    }
    // Every item a control drew, in drawing order.
    QList<ReportItem> of(const QString& control) const {
        QList<ReportItem> found;
        for (const ReportItem& item : allItems())
            if (item.control.compare(control, Qt::CaseInsensitive) == 0)
                found << item;
        return found;
    }
    bool has(const QString& control) const { return !of(control).isEmpty(); }
    // The text a control drew first; empty when it drew nothing.
    QString text(const QString& control) const {
        const QList<ReportItem> found = of(control);
        return found.isEmpty() ? QString() : found.first().text;
    }
    // The texts of one detail row, in the order of the detail's controls.
    QStringList row(int index) const {
        QStringList texts;
        for (const ReportItem& item : allItems())
            if (item.row == index && item.section == QLatin1String("Section1") &&
                item.kind == ReportControl::Kind::Field)
                texts << item.text;
        return texts;
    }
    int rowCount() const {
        int count = 0;
        for (const ReportItem& item : allItems())
            count = std::max(count, item.row + 1);
        return count;
    }
    // Every text on the page in reading order (top to bottom, then left to right).
    QStringList textsOnPage(int page) const;
};
