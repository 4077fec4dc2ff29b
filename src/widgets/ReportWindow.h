#pragma once

#include "printing/ReportDescription.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class ReportGrid;
class ReportOutput;
class ReportPaintJob;
class ReportParameterBar;
class ReportRead;
class Session;

// The one window that shows any report: the parameter bar of what the description asks for,
// the rows in a grid with their totals, and "Pre&view", "&Print", "Export P&DF", "Export
// &CSV" (Esc closes it). The rows are read on a thread of their own on a connection of their own,
// so a long read shows that it is reading and the window stays usable; the grid and the printout
// take that one read. The buttons wait for a read to end; a stopped or failed read leaves an
// empty report to print, the columns' headings shown. A PDF and a printout are painted on a
// thread of their own too, with their progress and "&Stop". Opened by `open`, inside the main
// window's work area when there is one.
class ReportWindow : public QWidget {
    Q_OBJECT

public:
    // How long the bar rests after a change before the rows are read again.
    static constexpr int RestMs = 300;

    ReportWindow(Session& session, ReportDescription description, ReportParameters parameters,
                 QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Opens a report window for `from`: a sub-window of the work area `from` lives in,
    // maximized, or a window of its own; reading starts at once.
    static ReportWindow* open(QWidget* from, Session& session, ReportDescription description,
                              ReportParameters parameters);

    const ReportDescription& description() const { return shownReport; }
    ReportParameters parameters() const;
    // The rows shown (empty while reading, or when the read failed).
    const ReportResult& rows() const { return shownRows; }
    bool reading() const;
    ReportGrid* grid() const { return table; }

    // Reads again with the parameters on the bar.
    void refresh();
    // Reads with these parameters, showing them on the bar.
    void showWith(const ReportParameters& parameters);
    void preview();
    // Prints every page on the default printer, on a thread of its own (a test's recording at
    // once).
    void print();
    // Starts writing the PDF; false when it could not start. `painted` tells its end.
    bool exportPdf(const QString& path);
    bool exportCsv(const QString& path);
    bool painting() const;
    // Stops the read or the painting under way, as "&Stop" does.
    void stop();

    // Where Preview and Print go: the screen's preview and the default printer unless a test
    // sets a recording. The setter keeps no ownership.
    void setOutput(ReportOutput* output) { outputRef = output; }
    // Where the two exports ask for a file name; a file dialog unless a test replaces it. An
    // empty name cancels.
    void setPathChooser(std::function<QString(const QString& suffix)> chooser) {
        choosePath = std::move(chooser);
    }

Q_SIGNALS:
    // On the window's thread, after the rows (or the failure) are shown.
    void readDone();
    // A PDF or a printout has ended: whole or not.
    void painted(bool whole);

private:
    void buildButtons();
    void rowsRead(const ReportResult& rows);
    void readFailed(const QString& cause);
    void setBusy(bool busy);
    void emptyRows();
    void startPainting(std::unique_ptr<ReportPaintJob> job, const QString& where,
                       const QString& failure);
    ReportOutput& output();
    QString askPath(const QString& suffix);

    Session& session;
    ReportDescription shownReport;
    ReportParameterBar* bar = nullptr;
    ReportGrid* table = nullptr;
    QLabel* status = nullptr;
    QProgressBar* busyBar = nullptr;
    QPushButton* previewButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* pdfButton = nullptr;
    QPushButton* csvButton = nullptr;
    QPushButton* stopButton = nullptr;
    QTimer* barRest = nullptr;
    ReportResult shownRows;
    ReportParameters readParameters;
    std::unique_ptr<ReportRead> currentRead;
    std::unique_ptr<ReportPaintJob> paintJob;
    std::unique_ptr<ReportOutput> screenOutput;
    ReportOutput* outputRef = nullptr;
    bool focusPreviewWhenRead = false;
    std::function<QString(const QString&)> choosePath;
};
