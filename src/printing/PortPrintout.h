#pragma once

#include "printing/PrinterPort.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// A raw text printout made and ready for its printer port. The port is this printout's own
// and writing touches nothing else, so it may be written on any thread: the print queue
// writes it on a thread of its own, so that a port that blocks holds up no window.
struct PortPrintout {
    std::unique_ptr<PrinterPort> port; // none: there is nowhere to print to
    QByteArray bytes;

    // Sends the bytes; why not when the port did not take them (or threw).
    std::optional<QString> write();

    // Writes a printout and then calls `done` with why it did not print: at once when none
    // is given, or on a thread of its own (PortPrintoutWriter::onThreads).
    using Writing =
        std::function<void(PortPrintout, std::function<void(std::optional<QString>)> done)>;
};
