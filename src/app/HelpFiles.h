#pragma once

#include <QString>

class Session;

// The program's own documents and what "About" says: the user guide and the operating notes
// (the README) where the package installs them beside the program (<prefix>/share/doc/shopdesk),
// else in the source tree the program was built from.
class HelpFiles {
public:
    // Empty when neither place holds it.
    static QString userGuide();
    static QString operatingNotes();
    // The version, and where this workstation's data, home and log are.
    static QString aboutText(const Session& session);

private:
    static QString found(const QString& installedName, const QString& sourceName);
};
