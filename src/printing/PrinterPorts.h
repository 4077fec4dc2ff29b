#pragma once

#include "printing/PrinterPort.h"

#include <memory>

class Session;

// The printer port a workstation prints raw text to.
class PrinterPorts {
public:
    static std::unique_ptr<PrinterPort> forSession(const Session& session);
};
