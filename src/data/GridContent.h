#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The texts of a grid: the heading row and one row per record, each the same width.
struct GridContent {
    QStringList headings;
    QList<QStringList> rows;
};
