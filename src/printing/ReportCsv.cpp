/*
 * Turns a report's rows into comma-separated text and saves it. `text` builds the heading line
 * from the column headings, then one line per row from each column's `plainText`, every field
 * passed through `csvField`. `write` saves that text as UTF-8 through QSaveFile.
 */
#include "printing/ReportCsv.h"

#include "printing/ReportResult.h"

#include <QSaveFile>

namespace {
// A field is quoted only when it holds a comma, a double quote, a CR or an LF; inside the quotes
// each `"` is doubled, so `say "hi"` becomes `"say ""hi"""`.
QString csvField(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
} // namespace

QString ReportCsv::text(const ReportResult& rows) {
    QString out;
    QStringList line;
    for (const ReportColumn& column : rows.columns)
        line << csvField(column.heading);
    // Every line ends in CR LF, the heading line included.
    out += line.join(u',') + QStringLiteral("\r\n");
    for (long long row = 0; row < rows.rowCount(); ++row) {
        line.clear();
        for (int column = 0; column < rows.columns.size(); ++column)
            line << csvField(rows.columns[column].plainText(rows.value(row, column)));
        out += line.join(u',') + QStringLiteral("\r\n");
    }
    return out;
}

QString ReportCsv::write(const ReportResult& rows, const QString& path) {
    // QSaveFile writes to a temporary file and replaces `path` only on commit, so a failed write
    // leaves any earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString("The file %1 could not be written: %2").arg(path, file.errorString());
    file.write(text(rows).toUtf8());
    // A commit failure returns the same message as an open failure.
    if (!file.commit())
        return QString("The file %1 could not be written: %2").arg(path, file.errorString());
    return {};
}
