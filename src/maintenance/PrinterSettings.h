#pragma once

#include "printing/PrinterPortSetting.h"

#include <QString>
#include <QStringList>

class ProcessRunner;
class Session;

// The printer settings: how invoices print ("Invoice Printing"), the text style, the ending
// height and reverse feed, the thermal ending note and the default printer (made the
// system's default through lpoptions and the program's current printer).
class PrinterSettings {
public:
    static constexpr int NoMode = -1; // "Thermal Print 2" has no option here
    static constexpr int DirectPrinting = 0;
    static constexpr int MaxEndingHeight = 60;
    static constexpr int MaxReverseFeed = 20;

    struct Values {
        int mode = NoMode;
        int style = 0;
        int endingHeight = 0;
        int reverseFeed = 0;
        QString note;
        QString printer; // row 40
        // Where this workstation's text printouts go (its machine folder).
        PrinterPortSetting textPort;
    };

    // Without a runner lpoptions is run for real.
    explicit PrinterSettings(Session& session, ProcessRunner* runner = nullptr);
    ~PrinterSettings();

    // The stored values; a missing row leaves its default.
    Values load() const;
    // Installed printer names without blanks.
    static QStringList printerList(const QStringList& installed);
    // The entry to select: the stored printer, or the only one listed; -1 for none.
    static int selectedPrinter(const QStringList& listed, const QString& stored);
    // The style options and the ending height serve direct printing only.
    static bool styleEnabled(int mode) { return mode == DirectPrinting; }

    // Writes the "Invoice Printing" switch at once.
    void chooseMode(int mode) const;
    // "&Save": the style and the ending height (and the printer marker file when missing),
    // the reverse feed, and the note unless it is blank; the kept values follow; then the text
    // printer port. A port that cannot be used is refused, with its reason, before anything is
    // written. False when it could not be written.
    bool save(const Values& values) const;
    // "Set as Default". False, after saying why, when the system refused it.
    bool setDefault(const QString& printer) const;

    static QString failedText(int code) {
        return "SetPrinter Failed. Error code: " + QString::number(code);
    }
    static QString title() { return "Printer Settings"; }

private:
    Session& session;
    ProcessRunner* runner;
};
