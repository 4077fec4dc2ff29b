#pragma once

#include <QByteArray>
#include <QString>

class Prompter;
class PrinterPort;
class SettingsStore;
class TextPage;

// The frame that every printed list of the addition card shares: the shop's heading
// (company name, address, telephone) with the list's title, and the closing rule.
class ListPrintout {
public:
    static void heading(TextPage& page, const SettingsStore& settings, const QString& title);
    static void ending(TextPage& page, int ruleWidth);
    // Sends the printout; a port that refuses it is reported. False when nothing printed.
    static bool send(PrinterPort& port, const QByteArray& bytes, Prompter& prompter);
};
