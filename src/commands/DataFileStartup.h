#pragma once

#include <QString>
#include <functional>

class Session;

// Brings a session to an open data file: a fresh home gets a fresh file; a missing file
// while copies of it are kept is offered the newest checked copy (MissingDataFile); a missing
// file that the connection settings name, or a damaged one, is reported as "Data
// Validation"; a damaged file is repaired once and tried again; a file that the day's check
// found damaged (DamageMark) is offered for repair; a file that an interrupted making left is
// made afresh. A shop on a server is opened (and set up when its database is empty). Once
// open, what interrupted work left under the home is cleared (LeftoverFiles).
class DataFileStartup {
public:
    using StatusSink = std::function<void(const QString&)>;
    // Whether a missing file of which no copies are kept is made afresh: on a fresh home
    // always; `Create` also where the settings name it (the commands, at the administrator's
    // request).
    enum class Missing { Report, Create };

    explicit DataFileStartup(Session& session, StatusSink status = {},
                             Missing missing = Missing::Report);

    // True when both connections are open. False means the program must end; the
    // user has already been told why.
    bool connect();

    // The data file's path, or the server's database for messages.
    const QString& dataFilePath() const { return path; }
    // Whether the data file was made afresh by this start.
    bool created() const { return made; }

private:
    bool connectFile(bool freshHome);
    bool openOnce(bool* damaged);
    bool repairAndRetry();
    // Asks whether to repair a file marked damaged; true when it is open, repaired or not.
    bool offerRepair();

    Session& session;
    StatusSink showStatus;
    Missing missing;
    QString path;
    bool made = false;
};
