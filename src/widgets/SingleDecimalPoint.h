#pragma once

#include <QObject>

class QLineEdit;

// Drops a decimal point typed into a box whose text (outside the selection it would
// replace) already has one.
class SingleDecimalPoint : public QObject {
    Q_OBJECT

public:
    // The filter lives as long as the line edit.
    static void install(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SingleDecimalPoint(QLineEdit* edit);
};
