/*
 * Decides whether first-start setup is needed, checks typed answers box by box, and stores them.
 * store runs check again first. It then writes the three heading texts and the password inside one
 * WriteTransaction. Only after the commit does it keep the password in the session; a database
 * failure returns a message instead.
 */
#include "commands/ShopSetup.h"

#include "base/Session.h"
#include "data/AdministratorPassword.h"
#include "data/Database.h"
#include "data/FailureCause.h"
#include "data/InfoDefaults.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "data/WriteTransaction.h"
#include "master/CompanyInformation.h"

namespace {

// The administrator window takes no longer password.
constexpr int PasswordLength = 12;

// Trims the text, puts it in capitals and cuts it to the box's length: " corner shop " with 8
// becomes "CORNER S".
QString heading(const QString& typed, int longest) {
    return typed.trimmed().toUpper().left(longest);
}

} // namespace

bool ShopSetup::needed() const {
    try {
        const SettingsStore settings{Database(session)};
        return settings.text(SettingsRow::CompanyName) ==
                   InfoDefaults::valueOf(SettingsRow::CompanyName) &&
               AdministratorPassword::isInitial(settings.text(SettingsRow::AdministratorPassword));
    } catch (const SqlError&) {
        // Settings that can not be read count as set up, so the setup is not asked.
        return false;
    }
}

int ShopSetup::longest(Box box) {
    switch (box) {
    case Box::Name:
        return CompanyInformation::CompanyLength;
    case Box::Address:
        return CompanyInformation::AddressLength;
    case Box::Telephone:
        return CompanyInformation::TelephoneLength;
    case Box::Password:
    case Box::Confirm:
        return PasswordLength;
    }
    // Reached only for a value outside the enum.
    return 0;
}

// Boxes are checked in order and the first problem found is returned. Address and telephone are
// not checked. The name is compared in capitals after trimming.
std::optional<ShopSetup::Problem> ShopSetup::check(const Answers& answers) {
    if (answers.name.trimmed().isEmpty())
        return Problem{Box::Name, "Type the shop's name, as its bills should show it."};
    if (answers.name.trimmed().toUpper() == InfoDefaults::valueOf(SettingsRow::CompanyName))
        return Problem{Box::Name, "Type the shop's own name."};
    if (answers.password.isEmpty())
        return Problem{Box::Password,
                       "Type a new administrator password: it opens the administrator's "
                       "commands and the locked features."};
    if (answers.password == AdministratorPassword::initialValue())
        return Problem{Box::Password,
                       "The administrator password must differ from the one ShopDesk came with."};
    if (answers.password.size() > PasswordLength)
        return Problem{Box::Password, QString("The administrator password takes at most %1 "
                                              "characters.")
                                          .arg(PasswordLength)};
    // The confirmation must match exactly; neither text is trimmed.
    if (answers.confirm != answers.password)
        return Problem{Box::Confirm, "\"Confirm password\" is not the same as the password: type "
                                     "it again."};
    return std::nullopt;
}

QString ShopSetup::store(const Answers& answers) const {
    if (const auto problem = check(answers))
        return problem->text;
    const Database db(session);
    const SettingsStore settings(db);
    QString password;
    try {
        WriteTransaction transaction(db);
        settings.write(SettingsRow::CompanyName,
                       heading(answers.name, CompanyInformation::CompanyLength));
        settings.write(SettingsRow::ShopAddress,
                       heading(answers.address, CompanyInformation::AddressLength));
        settings.write(SettingsRow::ShopTelephone,
                       heading(answers.telephone, CompanyInformation::TelephoneLength));
        // write returns the password's stored form, which is kept in the session once the
        // transaction commits.
        password = AdministratorPassword(session).write(db, answers.password);
        transaction.commit();
    } catch (const SqlError& error) {
        // Nothing is committed, so none of the three rows nor the password is stored, and the
        // session keeps its old password.
        return FailureCause::notSaved("The shop's name and password", db, error);
    }
    session.kept().adminPassword = password;
    return {};
}
