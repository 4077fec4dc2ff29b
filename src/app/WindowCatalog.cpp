#include "app/WindowCatalog.h"

#include "app/WindowRegistry.h"
#include "master/AdditionCardWindow.h"
#include "master/CompanyInformationWindow.h"
#include "master/FormulaListWindow.h"
#include "master/TelephoneDirectoryWindow.h"
#include "security/AdministratorWindow.h"

WindowRegistry WindowCatalog::all() {
    WindowRegistry registry;

    WindowRegistry::Entry administrator;
    administrator.make = [](Session& session, int) { return new AdministratorWindow(session); };
    registry.add(WindowId::Administrator, administrator);

    WindowRegistry::Entry additionCard;
    additionCard.make = [](Session& session, int) { return new AdditionCardWindow(session); };
    registry.add(WindowId::AdditionCard, additionCard);

    WindowRegistry::Entry companyInformation;
    companyInformation.make = [](Session& session, int) {
        return new CompanyInformationWindow(session);
    };
    companyInformation.flag = CompanyInformationWindow::WindowFlag;
    companyInformation.maximized = true;
    companyInformation.lockable = true;
    registry.add(WindowId::CompanyInformation, companyInformation);

    WindowRegistry::Entry formulaList;
    formulaList.make = [](Session& session, int) { return new FormulaListWindow(session); };
    registry.add(WindowId::FormulaList, formulaList);

    WindowRegistry::Entry telephoneDirectory;
    telephoneDirectory.make = [](Session& session, int) {
        return new TelephoneDirectoryWindow(session);
    };
    telephoneDirectory.maximized = true;
    registry.add(WindowId::TelephoneDirectory, telephoneDirectory);

    return registry;
}
