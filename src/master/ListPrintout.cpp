#include "master/ListPrintout.h"

#include "data/SettingsStore.h"
#include "master/CardMessages.h"
#include "printing/PrinterControl.h"
#include "printing/PrinterPort.h"
#include "printing/TextPage.h"

namespace {
constexpr int CompanyNameRow = 1;
constexpr int AddressRow = 15;
constexpr int TelephoneRow = 16;
} // namespace

void ListPrintout::heading(TextPage& page, const SettingsStore& settings, const QString& title) {
    page.line()
        .control(PrinterControl::CondensedOn)
        .control(PrinterControl::DoubleWidth)
        .at(1, settings.text(CompanyNameRow));
    page.blank();
    page.line().control(PrinterControl::CondensedOff).at(1, settings.text(AddressRow));
    page.line().at(1, settings.text(TelephoneRow));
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
    CardMessages::printFailed(prompter, port.error());
    return false;
}
