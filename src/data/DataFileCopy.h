#pragma once

#include <QString>

class Database;

// A copy of the live data file (the daily and evening copies): a file in the given folder,
// replacing the previous one, made through the engine's online backup so a live file is
// copied consistently, and readable by its owner only.
class DataFileCopy {
public:
    static constexpr const char* DefaultName = "Voz.db";

    explicit DataFileCopy(QString folder, QString fileName = DefaultName)
        : target(std::move(folder)), name(std::move(fileName)) {}

    const QString& folder() const { return target; }
    QString path() const { return target + "/" + name; }

    // Empty when copied, else the reason.
    QString make(const Database& db) const;

private:
    QString target;
    QString name;
};
