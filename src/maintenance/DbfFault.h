#pragma once

#include <QString>
#include <stdexcept>

// A dBase file that can not be imported: the cause in words, without the file's name.
class DbfFault : public std::runtime_error {
public:
    explicit DbfFault(const QString& cause)
        : std::runtime_error(cause.toStdString()), text(cause) {}
    const QString& cause() const { return text; }

private:
    QString text;
};
