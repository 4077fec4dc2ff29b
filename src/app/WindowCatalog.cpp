#include "app/WindowCatalog.h"

#include "app/WindowRegistry.h"
#include "security/AdministratorWindow.h"

WindowRegistry WindowCatalog::all() {
    WindowRegistry registry;
    registry.add(WindowId::Administrator,
                 {[](Session& session, int) { return new AdministratorWindow(session); }});
    return registry;
}
