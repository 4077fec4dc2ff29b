/*
 * Reads and writes the workstation's printer port as a Printer group in an INI file, refusing to
 * load or save a setting whose problem() is not empty.
 */
#include "printing/PrinterPortSetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace {
// Spool and any value outside the switch are written as spool.
QString kindText(PrinterPortSetting::Kind kind) {
    switch (kind) {
    case PrinterPortSetting::Kind::DeviceFile:
        return "device";
    case PrinterPortSetting::Kind::CupsQueue:
        return "cups";
    case PrinterPortSetting::Kind::SpoolFile:
        break;
    }
    return "spool";
}
} // namespace

QString PrinterPortSetting::filePath(const QString& machineFolder) {
    return machineFolder + "/" + FileName;
}

// Rejects control characters and blanks (32 and below) and DEL or non-ASCII (127 up), so
// "office-1" passes while "my queue" and "-o" fail.
bool PrinterPortSetting::validQueueName(const QString& name) {
    if (name.isEmpty() || name.size() > 127 || name.startsWith('-'))
        return false;
    for (const QChar c : name) {
        if (c.unicode() <= 32 || c.unicode() >= 127 || QString("/\\\"'#").contains(c))
            return false;
    }
    return true;
}

QString PrinterPortSetting::problem() const {
    switch (kind) {
    case Kind::DeviceFile:
        return QDir::isAbsolutePath(target) ? QString() : "The printer device must be a full path.";
    case Kind::CupsQueue:
        return validQueueName(target) ? QString() : "'" + target + "' is not a printer queue name.";
    case Kind::SpoolFile:
        break;
    }
    return {};
}

PrinterPortSetting PrinterPortSetting::load(const QString& machineFolder) {
    QSettings file(filePath(machineFolder), QSettings::IniFormat);
    file.beginGroup("Printer");
    PrinterPortSetting setting;
    const QString kind = file.value("port").toString();
    setting.target = file.value("target").toString().trimmed();
    // An unknown or missing port value leaves the spool default; a device with a relative path
    // such as lp0 makes the whole setting fall back to the spool default.
    if (kind == "device")
        setting.kind = Kind::DeviceFile;
    else if (kind == "cups")
        setting.kind = Kind::CupsQueue;
    if (!setting.problem().isEmpty())
        return {};
    return setting;
}

bool PrinterPortSetting::save(const QString& machineFolder) const {
    if (!problem().isEmpty() || !QDir().mkpath(machineFolder))
        return false;
    QSettings file(filePath(machineFolder), QSettings::IniFormat);
    file.beginGroup("Printer");
    file.setValue("port", kindText(kind));
    file.setValue("target", kind == Kind::SpoolFile ? QString() : target);
    file.endGroup();
    file.sync();
    // As every file of the machine folder: the workstation's user's alone.
    QFile::setPermissions(filePath(machineFolder), QFile::ReadOwner | QFile::WriteOwner);
    return file.status() == QSettings::NoError;
}
