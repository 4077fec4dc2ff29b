#pragma once

#include <QString>

// Where this workstation's raw text printouts go, kept in its machine folder: a spool file
// under the home (the default, for a counter without a printer), a device file such as
// /dev/usb/lp0, or a CUPS queue taking the bytes raw.
class PrinterPortSetting {
public:
    static constexpr const char* FileName = "printer.ini";
    enum class Kind { SpoolFile, DeviceFile, CupsQueue };

    Kind kind = Kind::SpoolFile;
    QString target; // the device path or the queue name

    // The spool file when the file is missing or names nothing usable.
    static PrinterPortSetting load(const QString& machineFolder);
    bool save(const QString& machineFolder) const;
    static QString filePath(const QString& machineFolder);

    // Empty when the setting can be used, else the reason.
    QString problem() const;
    // A CUPS queue name: printable, without blanks, slashes, quotes or "#", not starting
    // with "-" (it must never read as an option of lp), at most 127 characters.
    static bool validQueueName(const QString& name);
};
