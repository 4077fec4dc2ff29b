#pragma once

#include "printing/PrinterPort.h"

#include <memory>

class Session;

// The printer port a workstation prints raw text to, as its machine folder's printer
// setting says; the spool folder under the home when none is set.
class PrinterPorts {
public:
    static std::unique_ptr<PrinterPort> forSession(const Session& session);
};
