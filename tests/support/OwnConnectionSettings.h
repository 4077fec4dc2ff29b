#pragma once

#include "TestWorkstation.h"

#include "data/ConnectionSettings.h"

#include <QtGlobal>

// The workstation's connection settings name its own shop (file or server), as start-up reads
// them: what going back from an old closing's data reopens.
inline void saveOwnConnectionSettings(TestWorkstation& ws) {
    const DataLocation own = TestWorkstation::locationOf(ws.dataFile());
    ConnectionSettings settings;
    if (own.isServer())
        settings.useServer(own.host, own.port, own.database, own.user, own.password);
    else
        settings.useFile(own.file);
    if (!settings.save(ws.session().folders().machine()))
        qFatal("The connection settings were not saved");
}
