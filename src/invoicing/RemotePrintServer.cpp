#include "invoicing/RemotePrintServer.h"

#include "base/Clock.h"
#include "base/EventLog.h"
#include "base/Prompter.h"
#include "base/Session.h"
#include "printing/PortPrintoutWriter.h"

#include <stdexcept>

RemotePrintServer::RemotePrintServer(Session& session, RemotePrintQueue::PortFactory ports,
                                     TimerTick::Say say, QObject* parent)
    : QObject(parent), session(session), queue(session, std::move(ports)), say(say),
      ticks(session, "The print queue was not served", std::move(say)) {}

void RemotePrintServer::tick() {
    if (writing) {
        const qint64 waited = writingSince.secsTo(session.clock().now());
        if (waited >= AnswerLimitSecs) {
            giveUp();
            return;
        }
        show(QString("Print queue: printing invoice %1, the printer has taken %2 s so far")
                 .arg(inWriting.invoice)
                 .arg(waited));
        // The printer takes its time: the entry stays this workstation's, not taken again
        // for abandoned by another (it would print twice).
        ticks.runFirstPart([this] {
            queue.keepTaken(inWriting);
            return true;
        });
        return;
    }
    if (!ending) {
        // A printer that never answered would hang on the next printout too.
        if (!givenUp.isEmpty())
            return;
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
            auto* port = new PortPrintoutWriter(std::move(*claim->text));
            const int current = ++writer;
            connect(
                port, &PortPrintoutWriter::written, this,
                [this, current](bool printed, const QString& reason) {
                    written(current, printed, reason);
                },
                Qt::QueuedConnection);
            writing = true;
            inWriting = claim->entry;
            writingSince = session.clock().now();
            show(QString("Print queue: printing invoice %1").arg(inWriting.invoice));
            port->start();
            return true;
        });
        if (!ending)
            return;
    }
    end();
}

void RemotePrintServer::written(int from, bool printed, const QString& reason) {
    if (givenUp.contains(from)) {
        // A printer given up on has answered at last.
        const long long invoice = givenUp.take(from);
        if (printed)
            tell(QString("Invoice %1 came out of the printer after all, after it was put back "
                         "in the print queue: check that it did not print twice.")
                     .arg(invoice));
        if (givenUp.isEmpty() && !writing && !ending)
            show({});
        return;
    }
    if (from != writer || !writing)
        return;
    writing = false;
    ending = Ending{inWriting, printed ? std::nullopt : std::optional<QString>(reason)};
    end();
}

void RemotePrintServer::giveUp() {
    writing = false;
    // Its outcome, should it ever come, ends nothing: the entry is put back now.
    if (givenUp.isEmpty())
        unansweredSince = writingSince;
    givenUp.insert(writer, inWriting.invoice);
    const QString reason =
        QString("the printer did not answer within %1 seconds").arg(AnswerLimitSecs);
    tell(RemotePrintQueue::notPrintedText(inWriting.invoice, reason) +
         "; it was put back in the print queue.");
    ending = Ending{inWriting, reason, true};
    end();
}

void RemotePrintServer::end() {
    ticks.run([this] {
        // A file that refuses (or another counter's lock) leaves the outcome for a later tick.
        queue.finish(ending->entry, !ending->failure);
        const Ending ended = *ending;
        ending.reset();
        Q_EMIT this->ended(ended.entry.invoice, ended.entry.stored && !ended.failure);
        if (ended.failure && !ended.said)
            throw std::runtime_error(
                RemotePrintQueue::notPrintedText(ended.entry.invoice, *ended.failure)
                    .toStdString());
    });
    if (ending)
        show(QString("Print queue: invoice %1 waits for the data file to note how it went")
                 .arg(ending->entry.invoice));
    else if (!givenUp.isEmpty())
        show(QString("Print queue: not served, the printer has not answered since %1")
                 .arg(unansweredSince.toString("h:mm ap")));
    else
        show({});
}

void RemotePrintServer::show(const QString& state) {
    if (state == shown)
        return;
    shown = state;
    Q_EMIT stateChanged(shown);
}

void RemotePrintServer::tell(const QString& text) {
    if (!say) {
        session.prompter().inform(text, "Print Queue", Prompter::Icon::Warning);
        return;
    }
    session.log().failure(text);
    say(text);
}
