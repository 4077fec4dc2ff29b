#pragma once

#include "master/CompanyParticulars.h"

#include <optional>

class Session;

// The shop's particulars that head every invoice and report (the settings rows of the
// company name, proprietor, address and telephone) and the end note of invoices
// (SettingsRow::EndNote's `Valu2`, printed when SettingsRow::EndNoteOn's `Valu2` is 1).
class CompanyInformation {
public:
    static constexpr int NameLength = 20;
    static constexpr int CompanyLength = 50;
    static constexpr int AddressLength = 60;
    static constexpr int TelephoneLength = 60;
    static constexpr int EndNoteLength = 250;

    // Shown in place of a blank heading row, so the window never opens on empty lines.
    static constexpr const char* SampleName = "SHOPKEEP";
    static constexpr const char* SampleCompany = "SHOPKEEP AND CO";
    static constexpr const char* SampleAddress = "Main Bazar, Shop No. 1";
    static constexpr const char* SampleTelephone = "City. Tel No. 000-0000000";

    explicit CompanyInformation(Session& session);

    // The stored particulars, a blank heading line replaced by its sample. A failed read is
    // reported and shows the samples.
    CompanyParticulars load() const;

    // Stores the heading lines trimmed and in capitals, the end-note switch and the trimmed
    // note, all or nothing, and resets the idle counter. Returns what was stored, or nothing
    // after reporting a failure.
    std::optional<CompanyParticulars> save(const CompanyParticulars& typed) const;

private:
    Session& session;
};
