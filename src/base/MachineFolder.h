#pragma once

#include <QString>
#include <QStringList>

// The per-computer folder with its one-line marker files (print location, printer,
// local password line, local sale total, and the invoice window's switch). Its files are
// readable by the workstation's user only.
class MachineFolder {
public:
    static constexpr const char* PrintLocation = "PLR.sys";
    static constexpr const char* Printer = "PRT.sys";
    static constexpr const char* LocalPassword = "PWD.sys";
    static constexpr const char* LocalSale = "LS.sys";
    static constexpr const char* InvoiceSwitch = "WR.sys";

    explicit MachineFolder(QString path);

    const QString& path() const { return folder; }
    QString filePath(const QString& name) const { return folder + "/" + name; }

    // Creates the folder and each missing marker file with its initial line.
    // Returns false when the folder or a file could not be made.
    bool ensure() const;
    // Makes every file of the folder the owner's alone, readable and writable, so the files
    // can be rewritten and no other user reads them.
    void normalizeAttributes() const;

    // First line of a marker file; empty when the file is missing or unreadable.
    QString firstLine(const QString& name) const;
    bool writeLine(const QString& name, const QString& line) const;

    // The workstation name override, if the folder holds one.
    QString workstationName() const;
    bool setWorkstationName(const QString& name) const;

    static QStringList markerFiles();
    static QString initialLine(const QString& name);

private:
    QString folder;
};
