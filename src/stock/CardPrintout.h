#pragma once

#include "printing/PortPrintout.h"

#include <QByteArray>
#include <functional>
#include <memory>

class PrinterPort;
class Session;
struct CardPrintData;

// The plain text printout of a stored stock card, made from its `PrintInv` rows
// (CardPrintData) and sent to this workstation's printer port.
class CardPrintout {
public:
    using PortFactory = std::function<std::unique_ptr<PrinterPort>()>;

    CardPrintout(Session& session, PortFactory ports);

    // How the page reaches its port; written at once when none is given.
    void setWriting(PortPrintout::Writing how) { writing = std::move(how); }

    // Prints stored card `number`. False when it has no lines or cannot be read; a printer
    // that is off is not reported.
    bool print(long long number) const;
    // The printed bytes of a gathered card.
    static QByteArray page(const CardPrintData& data);

private:
    Session& session;
    PortFactory ports;
    PortPrintout::Writing writing;
};
