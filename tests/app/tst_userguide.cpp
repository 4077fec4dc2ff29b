// The user guide and its pictures agree: every picture it links is in docs/images, and every
// picture there is linked (scripts/screenshots remakes them; a picture no step shows any more
// is a stale file).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

const QString SourceDir = QStringLiteral(SHOPDESK_SOURCE_DIR);

QString guideText() {
    QFile guide(SourceDir + "/docs/user-guide.md");
    if (!guide.open(QIODevice::ReadOnly))
        qFatal("No user guide at %s", qPrintable(guide.fileName()));
    return QString::fromUtf8(guide.readAll());
}

// The pictures the guide links, as written after "images/".
QSet<QString> linkedPictures(const QString& text) {
    static const QRegularExpression link(R"(!\[[^\]]*\]\(images/([^)\s]+)\))");
    QSet<QString> names;
    for (auto match = link.globalMatch(text); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

} // namespace

class UserGuideTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void picturesAndLinksAgree() {
        const QSet<QString> linked = linkedPictures(guideText());
        QVERIFY2(linked.size() >= 10, "the guide shows too few windows");
        const QDir images(SourceDir + "/docs/images");
        const QStringList files = images.entryList(QDir::Files);
        for (const QString& name : linked)
            QVERIFY2(files.contains(name), qPrintable("The guide links a missing picture " + name));
        for (const QString& name : files)
            QVERIFY2(linked.contains(name),
                     qPrintable("docs/images/" + name + " is in no step of the guide"));
    }

    void picturesAreSmallPngs() {
        const QDir images(SourceDir + "/docs/images");
        for (const QFileInfo& file : images.entryInfoList(QDir::Files)) {
            QFile png(file.filePath());
            QVERIFY(png.open(QIODevice::ReadOnly));
            QVERIFY2(png.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8),
                     qPrintable(file.fileName() + " is not a PNG"));
            QVERIFY2(file.size() < 200 * 1024, qPrintable(file.fileName() + " is too big"));
        }
    }
};

QTEST_GUILESS_MAIN(UserGuideTest)
#include "tst_userguide.moc"
