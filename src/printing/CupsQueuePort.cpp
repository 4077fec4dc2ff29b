/*
 * Prints by running lp on a CUPS queue with the printout as standard input, through the caller's
 * ProcessRunner or one the port owns. Each print checks the queue name first and keeps any failure
 * for error().
 */
#include "printing/CupsQueuePort.h"

#include "base/SystemProcessRunner.h"
#include "printing/PrinterPortSetting.h"

// ownRunner is declared before runner, so it is built first and runner can point at it.
CupsQueuePort::CupsQueuePort(QString queueName, ProcessRunner* processRunner)
    : queue(std::move(queueName)),
      ownRunner(processRunner ? nullptr : std::make_unique<SystemProcessRunner>()),
      runner(processRunner ? processRunner : ownRunner.get()) {}

CupsQueuePort::~CupsQueuePort() = default;

QStringList CupsQueuePort::arguments(const QString& queue) {
    return {"-d", queue, "-o", "raw"};
}

bool CupsQueuePort::print(const QByteArray& bytes) {
    if (!PrinterPortSetting::validQueueName(queue)) {
        lastError = "'" + queue + "' is not a printer queue name.";
        return false;
    }
    const ProcessRunner::Result result = runner->run("lp", arguments(queue), bytes);
    if (!result.succeeded()) {
        lastError = "The printer queue " + queue + " did not take the printout";
        lastError += result.errorText.isEmpty() ? "." : ": " + result.errorText;
        return false;
    }
    lastError.clear();
    return true;
}
