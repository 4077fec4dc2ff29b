#pragma once

#include <QString>

struct ReportResult;

// A report's rows as a spreadsheet reads them (comma-separated, RFC 4180 quoting, UTF-8):
// the column headings, then one line per row; numbers without thousands separators, dates
// as yyyy-MM-dd.
class ReportCsv {
public:
    static QString text(const ReportResult& rows);
    // Writes the file whole or not at all; the failure in a shop keeper's words, empty when
    // written.
    static QString write(const ReportResult& rows, const QString& path);
};
