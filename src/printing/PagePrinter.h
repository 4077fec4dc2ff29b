#pragma once

#include <QString>

struct PageText;

// Where page printouts go: the program's current printer, without a dialog.
class PagePrinter {
public:
    virtual ~PagePrinter() = default;
    // False, with `error()` saying why, when it could not be printed.
    virtual bool print(const PageText& page) = 0;
    virtual QString error() const = 0;
};
