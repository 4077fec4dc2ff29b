/*
 * Holds a layout's sections, indexed by ReportSectionId. A report's code changes their controls by
 * section and name; each setter returns false when no such control exists. `bindDetailInOrder` and
 * `unboundControls` tie fields and totals to the data's columns.
 */
#include "printing/ReportLayout.h"

ReportLayout::ReportLayout(QString name, QString title, ReportPage page)
    : layoutName(std::move(name)), layoutTitle(std::move(title)), pageSetup(page) {
    // Section ids start at 1, so index i holds id i + 1, and `section(id)` relies on that mapping.
    for (int i = 0; i < static_cast<int>(sections.size()); ++i)
        sections[i].id = static_cast<ReportSectionId>(i + 1);
}

ReportSection& ReportLayout::section(ReportSectionId id) {
    return sections[static_cast<int>(id) - 1];
}

const ReportSection& ReportLayout::section(ReportSectionId id) const {
    return sections[static_cast<int>(id) - 1];
}

// Matches the section's name ignoring case; null when none matches.
ReportSection* ReportLayout::section(const QString& name) {
    for (ReportSection& each : sections)
        if (each.name().compare(name, Qt::CaseInsensitive) == 0)
            return &each;
    return nullptr;
}

bool ReportLayout::setCaption(ReportSectionId id, const QString& control, const QString& caption) {
    ReportControl* found = section(id).control(control);
    // Only a label's caption can be set; fields and totals return false.
    if (found == nullptr || found->kind != ReportControl::Kind::Label)
        return false;
    found->caption = caption;
    return true;
}

bool ReportLayout::setVisible(ReportSectionId id, const QString& control, bool visible) {
    ReportControl* found = section(id).control(control);
    if (found == nullptr)
        return false;
    found->visible = visible;
    return true;
}

bool ReportLayout::moveTop(ReportSectionId id, const QString& control, int topTwips) {
    ReportControl* found = section(id).control(control);
    if (found == nullptr)
        return false;
    // `moveTop` keeps the box's height and moves only its top.
    found->box.moveTop(topTwips);
    return true;
}

QString ReportLayout::caption(ReportSectionId id, const QString& control) const {
    const ReportControl* found = section(id).control(control);
    return found != nullptr ? found->caption : QString();
}

// Each detail field, in control order, takes the data column at its own position. Fields beyond
// the last column get -1 and an empty name, so `unboundControls` reports them.
void ReportLayout::bindDetailInOrder() {
    int next = 0;
    for (ReportControl& control : section(ReportSectionId::Detail).controls) {
        if (control.kind != ReportControl::Kind::Field)
            continue;
        if (next < reportData.columns.size()) {
            control.columnIndex = next;
            control.column = reportData.columns[next];
        } else {
            control.columnIndex = -1;
            control.column.clear();
        }
        ++next;
    }
}

QStringList ReportLayout::unboundControls() const {
    QStringList unbound;
    for (const ReportSection& each : sections) {
        for (const ReportControl& control : each.controls) {
            if (control.kind != ReportControl::Kind::Field &&
                control.kind != ReportControl::Kind::Total)
                continue;
            // When `sharedRows` is set, it is used for columns in place of `reportData`.
            const int columns =
                sharedRows ? sharedRows->columnCount() : int(reportData.columns.size());
            const int found = sharedRows ? sharedRows->columnOf(control.column)
                                         : reportData.columnOf(control.column);
            // A control bound by position counts as bound while its index is below the column
            // count; otherwise it must be found by name. Each failure is listed as
            // "section.control -> column".
            const bool bound =
                control.columnIndex >= 0 ? control.columnIndex < columns : found >= 0;
            if (!bound)
                unbound << each.name() + "." + control.name + " -> " + control.column;
        }
    }
    return unbound;
}
