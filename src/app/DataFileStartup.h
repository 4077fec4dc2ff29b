#pragma once

#include <QString>
#include <functional>

class Session;

// Brings a session to an open data file: a fresh home gets a fresh file; a missing file
// that the connection settings name, or a damaged one, is reported as "Data Validation";
// a damaged file is repaired once and tried again. A file that the day's check found damaged
// (DamageMark) is offered for repair. A shop on a server is opened (and set up when its
// database is empty).
class DataFileStartup {
public:
    using StatusSink = std::function<void(const QString&)>;

    explicit DataFileStartup(Session& session, StatusSink status = {});

    // True when both connections are open. False means the program must end; the
    // user has already been told why.
    bool connect();

    // The data file's path, or the server's database for messages.
    const QString& dataFilePath() const { return path; }

private:
    bool openOnce(bool* damaged);
    bool repairAndRetry();
    // Asks whether to repair a file marked damaged; true when it is open, repaired or not.
    bool offerRepair();

    Session& session;
    StatusSink showStatus;
    QString path;
};
