/*
 * Builds a section's controls: each builder fills one ReportControl of its kind, appends it
 * through add and returns a reference to the stored control so the caller can go on setting it.
 * control finds one by name without regard to case and returns the first match, or null when none
 * matches.
 */
#include "printing/ReportSection.h"

namespace {

// Returns the element now in the list, not the local, so later settings reach the section; the
// reference holds only until the list next grows or is copied.
ReportControl& add(ReportSection& section, ReportControl control) {
    section.controls.append(std::move(control));
    return section.controls.last();
}

} // namespace

// The id's number gives the designer name, e.g. ReportSectionId::PageFooter (3) gives "Section3".
QString ReportSection::name() const {
    return QStringLiteral("Section%1").arg(static_cast<int>(id));
}

ReportControl& ReportSection::label(const QString& name, const QString& caption, QRect box,
                                    ReportControl::Align align, ReportFont font) {
    ReportControl control;
    control.name = name;
    control.kind = ReportControl::Kind::Label;
    control.caption = caption;
    control.box = box;
    control.align = align;
    control.font = std::move(font);
    return add(*this, std::move(control));
}

ReportControl& ReportSection::field(const QString& name, const QString& column, QRect box,
                                    const QString& format, ReportControl::Align align,
                                    ReportFont font) {
    ReportControl control;
    control.name = name;
    control.kind = ReportControl::Kind::Field;
    control.column = column;
    control.format = format;
    control.box = box;
    control.align = align;
    control.font = std::move(font);
    return add(*this, std::move(control));
}

// Besides what a field keeps, a total records its function and scope; its alignment defaults to
// right in the declaration.
ReportControl& ReportSection::total(const QString& name, ReportControl::Function function,
                                    const QString& column, ReportControl::Scope scope, QRect box,
                                    const QString& format, ReportControl::Align align,
                                    ReportFont font) {
    ReportControl control;
    control.name = name;
    control.kind = ReportControl::Kind::Total;
    control.function = function;
    control.column = column;
    control.scope = scope;
    control.format = format;
    control.box = box;
    control.align = align;
    control.font = std::move(font);
    return add(*this, std::move(control));
}

// Lines and boxes take only a name and a box; font and alignment stay at their defaults.
ReportControl& ReportSection::line(const QString& name, QRect box) {
    ReportControl control;
    control.name = name;
    control.kind = ReportControl::Kind::Line;
    control.box = box;
    return add(*this, std::move(control));
}

ReportControl& ReportSection::rectangle(const QString& name, QRect box) {
    ReportControl control;
    control.name = name;
    control.kind = ReportControl::Kind::Box;
    control.box = box;
    return add(*this, std::move(control));
}

// The first control with a matching name wins, so of two controls that differ only in case the
// later one is never found.
ReportControl* ReportSection::control(const QString& name) {
    for (ReportControl& each : controls)
        if (each.name.compare(name, Qt::CaseInsensitive) == 0)
            return &each;
    return nullptr;
}

// The const form reuses the non-const search; the cast only lets the loop run, and nothing is
// changed.
const ReportControl* ReportSection::control(const QString& name) const {
    return const_cast<ReportSection*>(this)->control(name);
}
