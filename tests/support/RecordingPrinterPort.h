#pragma once

#include "printing/PrinterPort.h"

#include <QList>

// A printer port that keeps every printout's bytes, for tests to read; `failWith` makes
// it refuse the next printouts, as a printer that is off would.
class RecordingPrinterPort final : public PrinterPort {
public:
    bool print(const QByteArray& bytes) override;
    QString error() const override { return failure; }

    void failWith(const QString& error) { failure = error; }
    const QList<QByteArray>& printouts() const { return kept; }
    QByteArray last() const { return kept.isEmpty() ? QByteArray() : kept.constLast(); }

private:
    QList<QByteArray> kept;
    QString failure;
};
