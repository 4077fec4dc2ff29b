#pragma once

#include <QString>

class Session;

// A start that finds no data file where the settings name one, while copies of it are kept
// under the home, never makes an empty shop there: it says so and offers the newest checked
// copy; Yes puts that copy in place (DataFileRestore), No ends the start. Copies of which
// none is checked are named by "shopdesk restore", and the start ends.
class MissingDataFile {
public:
    enum class Outcome {
        NoCopies, // nothing to offer: the caller goes on as for a missing file
        Restored, // the copy is in the data file's place
        Stopped   // the user has been told why the start ends
    };

    static constexpr const char* Title = "Data Validation";

    MissingDataFile(const Session& session, QString path);

    Outcome offer() const;

private:
    const Session& session;
    QString path;
};
