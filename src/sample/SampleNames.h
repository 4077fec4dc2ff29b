#pragma once

#include <QRandomGenerator>
#include <QSet>
#include <QString>

// Names for a sample shop: medicines, makers, customers, suppliers, areas and streets.
// Every pick comes from the caller's generator, so one seed gives the same names.
class SampleNames {
public:
    explicit SampleNames(QRandomGenerator& random) : random(random) {}

    // A medicine name with strength and form; never one this object has given before.
    QString itemName();
    QString companyName(int index) const;
    QString customerName();
    QString partyName();
    QString areaName(int index) const;
    QString address();
    QString city();
    QString expenseDetail();

private:
    QString pick(const QStringList& list);

    QRandomGenerator& random;
    QSet<QString> itemNames;
};
