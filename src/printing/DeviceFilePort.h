#pragma once

#include "printing/PrinterPort.h"

// A printer reached through its device file (/dev/usb/lp0, /dev/lp0), written as it is.
class DeviceFilePort final : public PrinterPort {
public:
    explicit DeviceFilePort(QString path) : device(std::move(path)) {}

    bool print(const QByteArray& bytes) override;
    QString error() const override { return lastError; }

private:
    QString device;
    QString lastError;
};
