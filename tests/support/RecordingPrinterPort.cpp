/*
 * Refuses every printout while a failure is set, else keeps it.
 */
#include "RecordingPrinterPort.h"

bool RecordingPrinterPort::print(const QByteArray& bytes) {
    if (!failure.isEmpty())
        return false;
    kept.append(bytes);
    return true;
}
