#pragma once

#include "printing/PrinterPort.h"

// A printer port that writes each printout to a file in the spool folder, for a counter
// without a printer; the newest is also kept as "latest.txt" so it is easy to open. The files
// are readable by the workstation's user only.
class SpoolFilePort final : public PrinterPort {
public:
    explicit SpoolFilePort(QString folder);

    bool print(const QByteArray& bytes) override;
    QString error() const override { return lastError; }

    const QString& lastFile() const { return written; }
    QString latestPath() const { return spool + "/latest.txt"; }

private:
    QString spool;
    QString written;
    QString lastError;
};
