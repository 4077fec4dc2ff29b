#pragma once

#include "printing/PrinterPort.h"

// Hands printouts to a port that the test keeps (a RecordingPrinterPort), so that a port
// factory can make one per printout.
class ForwardingPort final : public PrinterPort {
public:
    explicit ForwardingPort(PrinterPort& target) : target(target) {}
    bool print(const QByteArray& bytes) override { return target.print(bytes); }
    QString error() const override { return target.error(); }

private:
    PrinterPort& target;
};
