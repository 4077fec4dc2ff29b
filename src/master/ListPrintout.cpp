/*
 * Writes the shared head and foot of a printed list onto a TextPage and sends the finished bytes
 * to a printer port. The heading takes the company name, address and telephone from the settings
 * store, and send turns a refused print into a message.
 */
#include "master/ListPrintout.h"

#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "master/CardMessages.h"
#include "printing/PrinterControl.h"
#include "printing/PrinterPort.h"
#include "printing/TextPage.h"

void ListPrintout::heading(TextPage& page, const SettingsStore& settings, const QString& title) {
    // Control codes go ahead of the text on each line, so the company name prints condensed and
    // double width.
    page.line()
        .control(PrinterControl::CondensedOn)
        .control(PrinterControl::DoubleWidth)
        .at(1, settings.text(SettingsRow::CompanyName));
    page.blank();
    page.line()
        .control(PrinterControl::CondensedOff)
        .at(1, settings.text(SettingsRow::ShopAddress));
    page.line().at(1, settings.text(SettingsRow::ShopTelephone));
    page.blank(2);
    page.line().control(PrinterControl::CondensedOff).at(1, title);
}

void ListPrintout::ending(TextPage& page, int ruleWidth) {
    page.rule(ruleWidth);
    page.blank(5);
}

bool ListPrintout::send(PrinterPort& port, const QByteArray& bytes, Prompter& prompter) {
    if (port.print(bytes))
        return true;
    // The port's own error text is what the message shows.
    CardMessages::printFailed(prompter, port.error());
    return false;
}
