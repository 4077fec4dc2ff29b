#pragma once

#include "RandomShopDays.h"
#include "StepPrompter.h"

#include "base/FakeClock.h"
#include "base/MachineFolder.h"
#include "base/Session.h"
#include "data/DataFile.h"
#include "data/SqlError.h"
#include "printing/PrinterPort.h"

#include <memory>

// A workstation of the shop's name on its data, with its own clock, whose every question is
// answered by the step that asks it, printing nowhere.
struct RandomShopDays::Desk {
    Desk(const Session& shop, const QDateTime& start)
        : clock(start), session(shop.workstationName(), shop.folders(), clock, prompter) {
        session.setPasswordHashCost(shop.passwordHashCost());
        const DataLocation& where = shop.dataLocation();
        const DataConnection::Result opened = DataFile::open(session, where);
        if (!opened.ok)
            throw SqlError(opened.error, where.describe());
        MachineFolder(session.folders().machine()).ensure();
    }
    ~Desk() { DataFile::close(session); }
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    static std::unique_ptr<PrinterPort> noPort() { return {}; }

    FakeClock clock;
    StepPrompter prompter;
    Session session;
};
