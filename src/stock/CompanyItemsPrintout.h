#pragma once

#include "printing/PageText.h"

#include <QDate>
#include <QList>
#include <QString>

// A company's items on the system printer: the heading with the date and the company, one
// line per item (packs, name, trade price, cost, tax on the packs and their value with tax),
// the number of items and the value of them all. One page, as high as its rows need.
class CompanyItemsPrintout {
public:
    static constexpr int RuleWidth = 85;
    static constexpr int FontSize = 11;
    static constexpr int ExtraTwips = 2805;

    struct Row {
        long long stock = 0;
        QString name;
        double trade = 0;
        double cost = 0;
        double salesTax = 0; // on one pack
    };

    // `lineTwips` and `font`: the settings rows of the printed line height and font.
    static PageText page(const QString& company, const QDate& today, const QList<Row>& rows,
                         int lineTwips, const QString& font);
};
