#include "TestWorkstation.h"

#include "ServerCluster.h"
#include "data/DataFile.h"
#include "widgets/CommandEnterKey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {

// The data files this test program has prepared, by what they were made of. Making the
// schema (or a shop many cases share) takes far longer than copying the closed file.
class PreparedFiles {
public:
    QString find(const QString& id) const { return files.value(id); }
    QString remember(const QString& id, const QString& name) {
        files.insert(id, name);
        return name;
    }
    QString keep(const QString& id, const QString& source) {
        const QString path = dir.filePath(QString("prepared-%1.db").arg(files.size()));
        if (!dir.isValid() || !QFile::copy(source, path))
            qFatal("Could not keep the prepared data file %s", qPrintable(source));
        files.insert(id, path);
        return path;
    }

private:
    QTemporaryDir dir;
    QHash<QString, QString> files;
};

// One per test program, as the prepared files are.
PreparedFiles& preparedFiles() {
    static PreparedFiles files;
    return files;
}

// The cluster every server-engine shop of this test program lives on. A machine that cannot
// start one reports the whole program as skipped (ctest's SKIP_RETURN_CODE), never as passed.
// Stopped with the application, while Qt's connections still exist.
ServerCluster& clusterMade() {
    static ServerCluster* running = [] {
        auto* made = new ServerCluster;
        qAddPostRoutine([] { delete running; });
        return made;
    }();
    return *running;
}

ServerCluster& cluster() {
    ServerCluster& running = clusterMade();
    if (running.unavailable()) {
        std::fflush(nullptr);
        std::_Exit(77);
    }
    return running;
}

QString newDatabaseName() {
    static int made = 0;
    return QString("shop_%1").arg(++made);
}

} // namespace

bool TestWorkstation::onServer() {
    return qEnvironmentVariable("SHOPDESK_TEST_ENGINE") == "server";
}

ServerCluster& TestWorkstation::serverCluster() {
    // Also while a test has stopped it.
    return clusterMade();
}

TestWorkstation::TestWorkstation(const QString& name)
    : currentSession(std::make_unique<Session>(name, HomeFolders::resolve(dir.path()), fakeClock,
                                               scriptedPrompter)) {
    currentSession->setPasswordHashCost(HashCost);
    // Every window lives in the main window, which gives Enter on a command to the command.
    CommandEnterKey::install();
}

TestWorkstation::~TestWorkstation() {
    DataFile::close(*currentSession);
    dropOwnDatabase();
}

void TestWorkstation::dropOwnDatabase() {
    if (ownsDatabase && !cluster().dropDatabase(dataPath))
        qWarning("Could not drop the test database %s: %s", qPrintable(dataPath),
                 qPrintable(cluster().failure()));
    ownsDatabase = false;
}

void TestWorkstation::createShop() {
    openCopyOf(preparedFile({}, {}));
}

void TestWorkstation::createShop(const QString& key, const ShopFill& fill) {
    openCopyOf(preparedFile(key, fill));
}

QString TestWorkstation::preparedFile(const QString& key, const ShopFill& fill) {
    const QString id = fill ? QStringList{key, currentSession->workstationName(),
                                          fakeClock.now().toString(Qt::ISODateWithMs)}
                                  .join('\n')
                            : QString();
    if (const QString found = preparedFiles().find(id); !found.isEmpty())
        return found;
    TestWorkstation maker(currentSession->workstationName());
    maker.clock().set(fakeClock.now());
    if (fill) {
        maker.createShop();
        fill(maker);
    } else if (onServer()) {
        maker.dataPath = newDatabaseName();
        if (!cluster().createDatabase(maker.dataPath))
            qFatal("Could not create the test database: %s", qPrintable(cluster().failure()));
        maker.ownsDatabase = true;
        const auto result = DataFile::create(maker.session(), cluster().location(maker.dataPath));
        if (!result.ok)
            qFatal("Could not set up the test database: %s", qPrintable(result.error));
    } else {
        maker.dataPath = maker.session().folders().defaultDataFile();
        const auto result = DataFile::create(maker.session(), maker.dataPath);
        if (!result.ok)
            qFatal("Could not create the test data file: %s", qPrintable(result.error));
    }
    if (onServer()) {
        // The maker's database stays, as the template of every copy.
        DataFile::close(maker.session());
        maker.ownsDatabase = false;
        return preparedFiles().remember(id, maker.dataPath);
    }
    // Everything into the file itself, so that the file alone is the whole shop.
    const auto checkpoint = maker.db().firstRow("PRAGMA wal_checkpoint(TRUNCATE)");
    if (!checkpoint || checkpoint->value(0).toInt() != 0)
        qFatal("Could not fold the prepared data file's log into it");
    DataFile::close(maker.session());
    return preparedFiles().keep(id, maker.dataPath);
}

void TestWorkstation::openCopyOf(const QString& prepared) {
    DataFile::close(*currentSession);
    if (onServer()) {
        dropOwnDatabase();
        dataPath = newDatabaseName();
        if (!cluster().copyDatabase(prepared, dataPath))
            qFatal("Could not copy the test database: %s", qPrintable(cluster().failure()));
        ownsDatabase = true;
        joinShop(dataPath);
        return;
    }
    dataPath = currentSession->folders().defaultDataFile();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(dataPath + side);
    if (!QDir().mkpath(QFileInfo(dataPath).path()) || !QFile::copy(prepared, dataPath))
        qFatal("Could not copy the test data file to %s", qPrintable(dataPath));
    joinShop(dataPath);
}

DataLocation TestWorkstation::locationOf(const QString& dataFile) {
    return onServer() ? cluster().location(dataFile) : DataLocation::ofFile(dataFile);
}

void TestWorkstation::joinShop(const QString& path) {
    dataPath = path;
    const auto result = DataFile::open(*currentSession, locationOf(path));
    if (!result.ok)
        qFatal("Could not open the test data file: %s", qPrintable(result.error));
}

QString TestWorkstation::dataFile() const {
    return dataPath;
}
