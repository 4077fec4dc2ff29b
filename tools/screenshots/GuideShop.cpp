#include "GuideShop.h"

#include "base/HomeFolders.h"
#include "base/MachineFolder.h"
#include "data/DataFile.h"
#include "sample/SampleShop.h"

#include <stdexcept>

namespace {

// A Saturday morning, the day the pictures are taken on every run.
const QDateTime PictureDay(QDate(2025, 3, 15), QTime(10, 30));

// Big enough for lists and reports that look like a shop's, small enough to make in seconds.
SampleShopOptions guideShopSize() {
    SampleShopOptions options;
    options.items = 300;
    options.customers = 60;
    options.parties = 12;
    options.days = 60;
    return options;
}

} // namespace

GuideShop::GuideShop()
    : clock(PictureDay),
      shopSession("COUNTER-1", HomeFolders::resolve(home.path()), clock, answers) {
    if (!home.isValid())
        throw std::runtime_error("No temporary folder for the guide's shop");
}

GuideShop::~GuideShop() {
    DataFile::close(shopSession);
}

void GuideShop::createDataFile() {
    MachineFolder(shopSession.folders().machine()).ensure();
    const auto made = DataFile::create(shopSession, shopSession.folders().defaultDataFile());
    if (!made.ok)
        throw std::runtime_error(qPrintable("The guide's data file: " + made.error));
}

void GuideShop::fillSampleShop() {
    SampleShop(shopSession, guideShopSize()).generate();
}
