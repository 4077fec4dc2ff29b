#pragma once

#include <QByteArray>
#include <QString>

// Where a raw text printout goes: the bytes, control codes included, as the printer
// takes them.
class PrinterPort {
public:
    virtual ~PrinterPort() = default;
    // Sends one whole printout. False, with `error()` saying why, when it could not be sent.
    virtual bool print(const QByteArray& bytes) = 0;
    virtual QString error() const = 0;
};
