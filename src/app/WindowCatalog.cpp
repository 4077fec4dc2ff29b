#include "app/WindowCatalog.h"

#include "app/WindowRegistry.h"
#include "security/AdministratorWindow.h"

WindowRegistry WindowCatalog::all() {
    WindowRegistry registry;

    WindowRegistry::Entry administrator;
    administrator.make = [](Session& session, int) { return new AdministratorWindow(session); };
    registry.add(WindowId::Administrator, administrator);

    return registry;
}
