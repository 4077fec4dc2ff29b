/*
 * Records each show or print call, with its document, in call order, so a test can check what was
 * produced and how. Print answers printerWorks, which lets a test play a refusing printer.
 */
#pragma once

#include "printing/ReportOutput.h"

#include <QList>

// A report output that keeps every report shown or printed, for tests to read.
class RecordingReportOutput final : public ReportOutput {
public:
    enum class Action { Show, Print };
    struct Call {
        Action action = Action::Show;
        ReportDocument document;
    };

    void show(const ReportDocument& document) override { kept.append({Action::Show, document}); }
    bool print(const ReportDocument& document) override {
        kept.append({Action::Print, document});
        return printerWorks;
    }

    const QList<Call>& calls() const { return kept; }
    // Both last accessors need at least one recorded call.
    const ReportDocument& last() const { return kept.constLast().document; }
    Action lastAction() const { return kept.constLast().action; }

    bool printerWorks = true;

private:
    QList<Call> kept;
};
