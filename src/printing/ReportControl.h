#pragma once

#include <QRect>
#include <QString>

// How a text is drawn; the family falls back through fontconfig where it is missing.
struct ReportFont {
    QString family = QStringLiteral("DejaVu Sans");
    double points = 9;
    bool bold = false;
    bool italic = false;

    static ReportFont of(double points, bool bold = false) {
        ReportFont font;
        font.points = points;
        font.bold = bold;
        return font;
    }
};

// One control of a section: its kind, what it shows, where (twips from the section's
// top-left corner) and how.
struct ReportControl {
    enum class Kind {
        Label, // a caption; it may hold the codes %D %d %T %p %P %i
        Field, // the value of a data column in the row being printed
        Total, // the sum or count of a column over the report or the group
        Line,  // a line from the top-left to the bottom-right corner of its box
        Box,   // a rectangle
    };
    enum class Function { Sum, Count };
    enum class Scope { Report, Group };
    enum class Align { Left, Centre, Right };

    QString name;
    Kind kind = Kind::Label;
    QString caption;      // labels
    QString column;       // fields and totals: the data column, by name
    int columnIndex = -1; // fields: the data column by position, once bound in order
    Function function = Function::Sum;
    Scope scope = Scope::Report;
    QString format; // a FormatPattern picture ("0.00", "dd-mmm-yyyy", "0.00%"); empty: as it is
    QRect box;      // twips from the section's top-left corner
    Align align = Align::Left;
    ReportFont font;
    bool visible = true;

    bool isText() const {
        return kind == Kind::Label || kind == Kind::Field || kind == Kind::Total;
    }
};
