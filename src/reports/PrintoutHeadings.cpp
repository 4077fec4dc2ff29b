/*
 * Gathers the shop's heading texts, and whether they print, from the option switch and the
 * settings rows.
 */
#include "reports/PrintoutHeadings.h"

#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"

PrintoutHeadings PrintoutHeadings::of(Session& session) {
    PrintoutHeadings headings;
    headings.print = OptionSwitches(session).isOn(OptionSwitches::InvoiceHeadings);
    // The texts are read even when the switch is off.
    const SettingsStore settings{Database(session)};
    headings.company = settings.text(SettingsRow::CompanyName);
    headings.address = settings.text(SettingsRow::ShopAddress);
    headings.telephone = settings.text(SettingsRow::ShopTelephone);
    return headings;
}
