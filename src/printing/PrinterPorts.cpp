/*
 * Builds the raw text port from the machine folder's printer setting: a device file or CUPS queue
 * with its target, else a spool port on the session's spool folder.
 */
#include "printing/PrinterPorts.h"

#include "base/Session.h"
#include "printing/CupsQueuePort.h"
#include "printing/DeviceFilePort.h"
#include "printing/PrinterPortSetting.h"
#include "printing/SpoolFilePort.h"

std::unique_ptr<PrinterPort> PrinterPorts::forSession(const Session& session) {
    // load already turns an unusable setting into spool.
    const PrinterPortSetting setting = PrinterPortSetting::load(session.folders().machine());
    switch (setting.kind) {
    case PrinterPortSetting::Kind::DeviceFile:
        return std::make_unique<DeviceFilePort>(setting.target);
    case PrinterPortSetting::Kind::CupsQueue:
        return std::make_unique<CupsQueuePort>(setting.target);
    case PrinterPortSetting::Kind::SpoolFile:
        break;
    }
    return std::make_unique<SpoolFilePort>(session.folders().spool());
}
