#pragma once

#include "printing/ReportData.h"
#include "printing/ReportPage.h"
#include "printing/ReportRows.h"
#include "printing/ReportSection.h"

#include <QString>
#include <array>
#include <memory>

// A report layout as data: a page, seven sections named as the windows address them, and in
// each section labels, bound text fields, totals and lines placed in twips (1440 to the inch)
// from the section's top-left corner. Windows change captions, hide and move controls and
// bind the data at run time; `ReportRenderer` lays the pages out and `ReportPainter` paints them.

class ReportLayout {
public:
    ReportLayout(QString name, QString title, ReportPage page);

    const QString& name() const { return layoutName; }
    const QString& title() const { return layoutTitle; }
    const ReportPage& page() const { return pageSetup; }

    ReportSection& section(ReportSectionId id);
    const ReportSection& section(ReportSectionId id) const;
    // By designer name ("Section4", "section4"); nullptr for any other name.
    ReportSection* section(const QString& name);

    // What the windows do at run time, addressing a control by section and name. Each
    // returns false when the layout has no such control, and changes nothing then.
    bool setCaption(ReportSectionId id, const QString& control, const QString& caption);
    bool setVisible(ReportSectionId id, const QString& control, bool visible);
    bool moveTop(ReportSectionId id, const QString& control, int topTwips);
    QString caption(ReportSectionId id, const QString& control) const;

    // One level of grouping: a group runs while this column keeps its value.
    void setGroupColumn(const QString& column) { groupBy = column; }
    const QString& groupColumn() const { return groupBy; }

    // The rows the report prints.
    void setData(ReportData rows) { reportData = std::move(rows); }
    const ReportData& data() const { return reportData; }
    // Rows kept elsewhere and shared (a report window's read), printed in place of `data`.
    void setRows(std::shared_ptr<const ReportRows> rows) { sharedRows = std::move(rows); }
    const std::shared_ptr<const ReportRows>& rows() const { return sharedRows; }
    // The text fields of the detail section, in their order, take the data's columns in theirs
    // (the first field the first column, and so on); fields beyond the columns stay unbound.
    void bindDetailInOrder();

    // Text fields and totals whose column the data lacks ("Section1.Text3 -> Qty"); a test
    // proves a layout and its statement fit together by finding none.
    QStringList unboundControls() const;

private:
    QString layoutName;
    QString layoutTitle;
    ReportPage pageSetup;
    std::array<ReportSection, 7> sections;
    QString groupBy;
    ReportData reportData;
    std::shared_ptr<const ReportRows> sharedRows;
};
