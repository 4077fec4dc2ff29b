#include "printing/PrinterPorts.h"

#include "base/Session.h"
#include "printing/SpoolFilePort.h"

std::unique_ptr<PrinterPort> PrinterPorts::forSession(const Session& session) {
    return std::make_unique<SpoolFilePort>(session.folders().spool());
}
