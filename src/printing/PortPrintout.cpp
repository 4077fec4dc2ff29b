/*
 * Sends the bytes to the port, returning no reason on success, else the port's error, the
 * exception text or a missing-port message.
 */
#include "printing/PortPrintout.h"

#include <exception>

std::optional<QString> PortPrintout::write() {
    if (!port)
        return QString("There is no printer port to print to.");
    try {
        if (!port->print(bytes))
            return port->error();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return std::nullopt;
}
