#pragma once

#include "printing/PagePrinter.h"
#include "printing/PageText.h"

#include <QList>

// A page printer that keeps every printout sent to it, for tests to read; with a failure set it
// prints nothing and says that failure.
class RecordingPagePrinter final : public PagePrinter {
public:
    bool print(const PageText& page) override {
        if (!failure.isEmpty())
            return false;
        pages.append(page);
        return true;
    }
    QString error() const override { return failure; }

    QList<PageText> pages;
    QString failure;
};
