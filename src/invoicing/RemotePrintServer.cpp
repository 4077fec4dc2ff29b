#include "invoicing/RemotePrintServer.h"

#include "printing/PortPrintoutWriter.h"

#include <stdexcept>

RemotePrintServer::RemotePrintServer(Session& session, RemotePrintQueue::PortFactory ports,
                                     TimerTick::Say say, QObject* parent)
    : QObject(parent), queue(session, std::move(ports)),
      ticks(session, "The print queue was not served", std::move(say)) {}

void RemotePrintServer::tick() {
    if (writing) {
        // The printer takes its time: the entry stays this workstation's, not taken again
        // for abandoned by another (it would print twice).
        ticks.runFirstPart([this] {
            queue.keepTaken(inWriting);
            return true;
        });
        return;
    }
    if (!ending) {
        ticks.runFirstPart([this] {
            std::optional<RemotePrintQueue::Claim> claim = queue.claim();
            if (!claim)
                return false;
            // Either way the tick ends in end(), which says whether it succeeded.
            if (!claim->text) {
                // Nothing to write: printed here already, or not at all.
                ending = Ending{claim->entry, claim->failure};
                return true;
            }
            auto* writer = new PortPrintoutWriter(std::move(*claim->text));
            connect(writer, &PortPrintoutWriter::written, this, &RemotePrintServer::written,
                    Qt::QueuedConnection);
            writing = true;
            inWriting = claim->entry;
            writer->start();
            return true;
        });
        if (!ending)
            return;
    }
    end();
}

void RemotePrintServer::written(bool printed, const QString& reason) {
    writing = false;
    ending = Ending{inWriting, printed ? std::nullopt : std::optional<QString>(reason)};
    end();
}

void RemotePrintServer::end() {
    ticks.run([this] {
        // A file that refuses (or another counter's lock) leaves the outcome for a later tick.
        queue.finish(ending->entry, !ending->failure);
        const Ending ended = *ending;
        ending.reset();
        Q_EMIT this->ended(ended.entry.invoice, ended.entry.stored && !ended.failure);
        if (ended.failure)
            throw std::runtime_error(
                RemotePrintQueue::notPrintedText(ended.entry.invoice, *ended.failure)
                    .toStdString());
    });
}
