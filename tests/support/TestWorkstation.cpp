#include "TestWorkstation.h"

#include "data/DataFile.h"

#include <QTest>

TestWorkstation::TestWorkstation(const QString& name)
    : currentSession(std::make_unique<Session>(name, HomeFolders::resolve(dir.path()), fakeClock,
                                               scriptedPrompter)) {}

TestWorkstation::~TestWorkstation() {
    DataFile::close(*currentSession);
}

void TestWorkstation::createShop() {
    dataPath = currentSession->folders().defaultDataFile();
    const auto result = DataFile::create(*currentSession, dataPath);
    if (!result.ok)
        qFatal("Could not create the test data file: %s", qPrintable(result.error));
}

void TestWorkstation::joinShop(const QString& path) {
    dataPath = path;
    const auto result = DataFile::open(*currentSession, dataPath);
    if (!result.ok)
        qFatal("Could not open the test data file: %s", qPrintable(result.error));
}

QString TestWorkstation::dataFile() const {
    return dataPath;
}
