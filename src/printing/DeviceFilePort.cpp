/*
 * Writes a printout to the device file in one unbuffered write; a failed open or a short write
 * both set the error.
 */
#include "printing/DeviceFilePort.h"

#include <QFile>

bool DeviceFilePort::print(const QByteArray& bytes) {
    QFile file(device);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        lastError = device + ": " + file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        lastError = device + ": " + file.errorString();
        return false;
    }
    lastError.clear();
    return true;
}
