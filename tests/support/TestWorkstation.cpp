#include "TestWorkstation.h"

#include "data/DataFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTest>

namespace {

// The data files this test program has prepared, by what they were made of. Making the
// schema (or a shop many cases share) takes far longer than copying the closed file.
class PreparedFiles {
public:
    QString find(const QString& id) const { return files.value(id); }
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

} // namespace

TestWorkstation::TestWorkstation(const QString& name)
    : currentSession(std::make_unique<Session>(name, HomeFolders::resolve(dir.path()), fakeClock,
                                               scriptedPrompter)) {
    currentSession->setPasswordHashCost(HashCost);
}

TestWorkstation::~TestWorkstation() {
    DataFile::close(*currentSession);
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
    } else {
        maker.dataPath = maker.session().folders().defaultDataFile();
        const auto result = DataFile::create(maker.session(), maker.dataPath);
        if (!result.ok)
            qFatal("Could not create the test data file: %s", qPrintable(result.error));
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
    dataPath = currentSession->folders().defaultDataFile();
    for (const char* side : {"", "-wal", "-shm"})
        QFile::remove(dataPath + side);
    if (!QDir().mkpath(QFileInfo(dataPath).path()) || !QFile::copy(prepared, dataPath))
        qFatal("Could not copy the test data file to %s", qPrintable(dataPath));
    joinShop(dataPath);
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
