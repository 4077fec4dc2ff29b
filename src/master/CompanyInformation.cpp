/*
 * Reads and writes the shop's heading lines and invoice end note as numbered rows of the info
 * table. load gathers the rows in one select, keyed by Nbr, and fills blank headings with samples.
 * save normalizes what was typed and writes every row in one transaction, returning the values
 * actually stored.
 */
#include "master/CompanyInformation.h"

#include "base/Prompter.h"
#include "base/Session.h"
#include "data/Database.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The two text columns of one info row. A row missing from the result is read as a default Row
// with both columns empty.
struct Row {
    QString valu;
    QString valu2;
};

// A heading that holds only spaces counts as blank. A non-blank value is returned untrimmed.
QString orSample(const QString& stored, const char* sample) {
    return stored.trimmed().isEmpty() ? QString(sample) : stored;
}

// For example, "  ram lal  " with a limit of 20 becomes "RAM LAL". Trimming happens before the
// cut, so leading spaces never use up the length.
QString heading(const QString& typed, int longest) {
    return typed.trimmed().toUpper().left(longest);
}

} // namespace

CompanyInformation::CompanyInformation(Session& session) : session(session) {}

CompanyParticulars CompanyInformation::load() const {
    using namespace SettingsRow;
    QHash<int, Row> rows;
    try {
        QSqlQuery query = Database(session).run(
            "select Nbr, valu, Valu2 from info where Nbr in (?, ?, ?, ?, ?)",
            {CompanyName, EndNote, ProprietorName, ShopAddress, ShopTelephone});
        while (query.next())
            rows.insert(query.value(0).toInt(),
                        {query.value(1).toString(), query.value(2).toString()});
    } catch (const SqlError& error) {
        // After a failed read, any row not yet gathered is empty and shows its sample below.
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
    }

    CompanyParticulars shown;
    shown.name = orSample(rows.value(ProprietorName).valu, SampleName);
    shown.company = orSample(rows.value(CompanyName).valu, SampleCompany);
    shown.address = orSample(rows.value(ShopAddress).valu, SampleAddress);
    shown.telephone = orSample(rows.value(ShopTelephone).valu, SampleTelephone);
    shown.printEndNote = SettingsStore::toNumber(rows.value(EndNoteOn).valu2) == 1.0;
    shown.endNote = rows.value(EndNote).valu2;
    return shown;
}

// The end note is trimmed and cut to 250 characters but keeps its case, unlike the headings.
std::optional<CompanyParticulars> CompanyInformation::save(const CompanyParticulars& typed) const {
    CompanyParticulars stored;
    stored.name = heading(typed.name, NameLength);
    stored.company = heading(typed.company, CompanyLength);
    stored.address = heading(typed.address, AddressLength);
    stored.telephone = heading(typed.telephone, TelephoneLength);
    stored.printEndNote = typed.printEndNote;
    stored.endNote = typed.endNote.trimmed().left(EndNoteLength);

    // Saving is activity, whether or not the file takes it.
    session.resetIdle();
    using namespace SettingsRow;
    const Database db(session);
    const SettingsStore settings(db);
    try {
        WriteTransaction transaction(db);
        settings.write(CompanyName, stored.company);
        settings.write(ProprietorName, stored.name);
        settings.write(ShopAddress, stored.address);
        settings.write(ShopTelephone, stored.telephone);
        // The switch is stored as "1" or "0" in the second text column.
        settings.writeSecondText(EndNoteOn, stored.printEndNote ? "1" : "0");
        settings.writeSecondText(EndNote, stored.endNote);
        transaction.commit();
    } catch (const SqlError& error) {
        session.prompter().inform(error.description(), "Error", Prompter::Icon::Critical);
        return std::nullopt;
    }
    // Returning the normalized copy lets the window show the capitals and cuts that were actually
    // written.
    return stored;
}
