#include "security/RunCounter.h"

#include <QSettings>

namespace {
constexpr const char* Organisation = "CounterApp";
constexpr const char* Key = "Counts/NumTim";
} // namespace

RunCounter::RunCounter() : runs(QSettings(Organisation).value(Key, 0).toInt() + 1) {}

void RunCounter::save() const {
    QSettings settings(Organisation);
    settings.setValue(Key, runs);
    settings.sync();
}

QString RunCounter::captionFor(int count) {
    if (count < 2)
        return QString("Pass Word     ( ...") + "0" + " )";
    return "Pass Word                         ( ..." + QString::number(count) + " )";
}
