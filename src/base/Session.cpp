#include "base/Session.h"

#include <QAtomicInt>

namespace {
// Each session gets connection names of its own, so two sessions in one process
// behave as two workstations.
QString nextConnectionPrefix() {
    static QAtomicInt counter;
    return QString("shopdesk-%1").arg(counter.fetchAndAddRelaxed(1));
}
} // namespace

Session::Session(QString workstationName, HomeFolders folders, Clock& clock, Prompter& prompter)
    : name(std::move(workstationName)), homeFolders(std::move(folders)), clockRef(clock),
      shownPrompter(prompter) {
    const QString prefix = nextConnectionPrefix();
    mainConnection = prefix + "-main";
    reportConnection = prefix + "-report";
}

bool Session::windowOpen(int index) const {
    return index >= 0 && index < WindowFlagCount && windowFlags[static_cast<size_t>(index)];
}

void Session::setWindowOpen(int index, bool open) {
    if (index >= 0 && index < WindowFlagCount)
        windowFlags[static_cast<size_t>(index)] = open;
}
