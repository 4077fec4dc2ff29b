#pragma once

#include "printing/ReportControl.h"

#include <QList>

// The sections by the numbers of their designer names ("Section1" ... "Section7").
enum class ReportSectionId {
    Detail = 1,       // once per row
    PageHeader = 2,   // at the top of every page
    PageFooter = 3,   // at the bottom of every page
    ReportHeader = 4, // once, at the top of the first page
    ReportFooter = 5, // once, after the last row
    GroupHeader = 6,  // before the rows of each group
    GroupFooter = 7,  // after the rows of each group
};

struct ReportSection {
    ReportSectionId id = ReportSectionId::Detail;
    int height = 0; // twips; a section of height 0 prints nothing
    bool visible = true;
    QList<ReportControl> controls;

    QString name() const;

    // Builders for the layouts' code; each returns the control for further settings.
    ReportControl& label(const QString& name, const QString& caption, QRect box,
                         ReportControl::Align align = ReportControl::Align::Left,
                         ReportFont font = {});
    ReportControl& field(const QString& name, const QString& column, QRect box,
                         const QString& format = {},
                         ReportControl::Align align = ReportControl::Align::Left,
                         ReportFont font = {});
    ReportControl& total(const QString& name, ReportControl::Function function,
                         const QString& column, ReportControl::Scope scope, QRect box,
                         const QString& format = {},
                         ReportControl::Align align = ReportControl::Align::Right,
                         ReportFont font = {});
    // A horizontal line of `width` twips at `top` (or any line when `box` has a height).
    ReportControl& line(const QString& name, QRect box);
    ReportControl& rectangle(const QString& name, QRect box);

    // Controls by name, without regard to case (the windows spell "Lbadd" and "lbadd").
    ReportControl* control(const QString& name);
    const ReportControl* control(const QString& name) const;
};
