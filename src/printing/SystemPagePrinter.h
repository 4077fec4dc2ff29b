#pragma once

#include "printing/PagePrinter.h"

// Prints page printouts on a named printer of the system, or on its default printer when
// no name is given.
class SystemPagePrinter final : public PagePrinter {
public:
    explicit SystemPagePrinter(QString printerName = {}) : name(std::move(printerName)) {}

    bool print(const PageText& page) override;
    QString error() const override { return lastError; }

private:
    QString name;
    QString lastError;
};
