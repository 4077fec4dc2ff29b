#pragma once

#include "printing/PrinterPort.h"

#include <memory>

class ProcessRunner;

// A printer behind a CUPS queue that takes the bytes raw: "lp -d QUEUE -o raw" with the
// printout on its standard input, run with an argument list, never through a shell.
class CupsQueuePort final : public PrinterPort {
public:
    // Without a runner the port runs lp itself.
    explicit CupsQueuePort(QString queue, ProcessRunner* runner = nullptr);
    ~CupsQueuePort() override;

    bool print(const QByteArray& bytes) override;
    QString error() const override { return lastError; }

    static QStringList arguments(const QString& queue);

private:
    QString queue;
    std::unique_ptr<ProcessRunner> ownRunner;
    ProcessRunner* runner;
    QString lastError;
};
