#pragma once

#include <QString>

class Session;

// What the password window shows from the settings: the heading (the company name), the
// "Screen Headings" switch and the background picture.
class PasswordWindowLook {
public:
    explicit PasswordWindowLook(Session& session);

    // The company name in capitals, or "Company Name" when the row is empty.
    QString heading() const;
    // "Show Urdu Headings": the picture buttons stand in for the text captions.
    bool pictureHeadings() const;
    // The stored picture's path when that file exists; empty otherwise.
    QString picturePath() const;
    // Refused, with a message, in old-data mode.
    bool mayChangePicture() const;
    // Stores the chosen file's full path. False (after saying why) when it could not be stored.
    bool setPicture(const QString& path) const;

private:
    Session& session;
};
