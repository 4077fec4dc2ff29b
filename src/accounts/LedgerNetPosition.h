#pragma once

#include <QList>
#include <QString>

// A ledger's net-position panel: the name it is for, under its caption ("Item Name"), and its
// labelled figures in the order they show.
struct LedgerNetPosition {
    struct Figure {
        QString caption;
        QString text;
    };

    QString nameCaption;
    QString name;
    QList<Figure> figures;

    // The figure under `caption`; empty when the panel has none.
    QString text(const QString& caption) const {
        for (const Figure& figure : figures)
            if (figure.caption == caption)
                return figure.text;
        return {};
    }
};
