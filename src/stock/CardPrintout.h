#pragma once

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

    // Prints stored card `number`. False when it has no lines, cannot be read or the port
    // does not take it; a printer that is off is not reported.
    bool print(long long number) const;
    // The printed bytes of a gathered card.
    static QByteArray page(const CardPrintData& data);

private:
    Session& session;
    PortFactory ports;
};
