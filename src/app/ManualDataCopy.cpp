/*
 * Makes a manual copy of the data file into the Manual folder under the backups folder. start
 * stamps the time and builds a CopyJob that runs the online copy on a low-priority thread. The job
 * posts the outcome back to its own thread, where it logs, records the copy in the history and
 * tells the user before deleting itself. Destroying the job early sets its stop flag and waits for
 * the thread.
 */
#include "app/ManualDataCopy.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/ForwardedProgress.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "data/CopyHistory.h"
#include "data/CopyKeeping.h"
#include "data/DataFileCopy.h"
#include "data/Database.h"

#include <QFileInfo>
#include <QMetaObject>
#include <QThread>
#include <atomic>

namespace {
QString dataFileName(const Session& session) {
    return Database(session).location().copyName();
}
} // namespace

QString ManualDataCopy::folder() const {
    return session.folders().backups() + "/Manual";
}

QString ManualDataCopy::copyPath() const {
    return folder() + "/" + dataFileName(session);
}

namespace {

// The copy on a thread of its own; how it went is said on the window's thread, and then the
// job goes.
class CopyJob : public QObject {
public:
    CopyJob(Session& session, DataFileCopy copy, const DataLocation& source, const QDateTime& made,
            QObject* parent)
        : QObject(parent), session(session), path(copy.path()), made(made),
          progress(this, session) {
        // The thread uses progress, stop and this by reference, so the destructor must wait for
        // it. The result comes back as a queued call on this object's thread, and Qt drops that
        // call if the object is gone.
        thread = QThread::create([this, copy = std::move(copy), source, made] {
            const DataFileCopy::Online done = copy.makeOnline(source, made, progress, stop);
            QMetaObject::invokeMethod(
                this, [this, done] { conclude(done); }, Qt::QueuedConnection);
        });
        thread->start(QThread::LowPriority);
    }
    // Setting stop first lets makeOnline end early, and waiting keeps the members the thread reads
    // alive until it returns.
    ~CopyJob() override {
        stop = true;
        thread->wait();
        delete thread;
    }
    CopyJob(const CopyJob&) = delete;
    CopyJob& operator=(const CopyJob&) = delete;

private:
    void conclude(const DataFileCopy::Online& done) {
        // A stopped copy says nothing at all.
        if (!done.stopped) {
            // A copy that failed is not reported as made.
            if (done.failure.isEmpty()) {
                session.log().copy("The manual copy of the data was made: '" + path + "'.");
                // This is empty when the copy was kept as usual; otherwise its text is added to
                // the completion message, which is then shown as a warning.
                const QString notSecond =
                    CopyHistory(session.folders()).kept(CopyKeeping::Manual, path, made);
                if (notSecond.isEmpty())
                    session.prompter().message(ManualDataCopy::completedText(),
                                               ManualDataCopy::title(), Prompter::Icon::None,
                                               Prompter::Buttons::Ok);
                else
                    session.prompter().message(ManualDataCopy::completedText() + ".\n" + notSecond,
                                               ManualDataCopy::title(), Prompter::Icon::Warning,
                                               Prompter::Buttons::Ok);
            } else
                session.prompter().message("The data could not be copied: " + done.failure,
                                           ManualDataCopy::title(), Prompter::Icon::Critical,
                                           Prompter::Buttons::Ok);
        }
        deleteLater();
    }

    Session& session;
    QString path;
    QDateTime made;
    ForwardedProgress progress;
    std::atomic<bool> stop{false};
    QThread* thread = nullptr;
};

} // namespace

QObject* ManualDataCopy::start(QObject* parent) const {
    const DataLocation source = Database(session).location();
    return new CopyJob(session, DataFileCopy(folder(), dataFileName(session)), source,
                       session.clock().now(), parent);
}
