#pragma once

#include "base/ProcessRunner.h"

// Runs programs through QProcess, waiting at most `timeoutMs` for each.
class SystemProcessRunner final : public ProcessRunner {
public:
    explicit SystemProcessRunner(int timeoutMs = 30000) : timeout(timeoutMs) {}
    Result run(const QString& program, const QStringList& arguments,
               const QByteArray& input = {}) override;

private:
    int timeout;
};
