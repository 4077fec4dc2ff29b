/*
 * Shows the addition card's shared failure messages, each as a critical notice through the given
 * prompter. The too-large text takes its limit from EntryCode::LargestCode, so it reads "from 0 to
 * 999999999." and follows any change to that constant.
 */
#include "master/CardMessages.h"

#include "base/Prompter.h"
#include "data/SqlError.h"
#include "master/EntryCode.h"

void CardMessages::codeNotNumber(Prompter& prompter) {
    prompter.inform("Code must be a number", "Code", Prompter::Icon::Critical);
}

void CardMessages::codeTooLarge(Prompter& prompter) {
    prompter.inform("The code must be a whole number from 0 to " +
                        QString::number(EntryCode::LargestCode) + ".",
                    "Code", Prompter::Icon::Critical);
}

void CardMessages::statementFailed(Prompter& prompter, const SqlError& error) {
    prompter.inform(error.description(), "Error", Prompter::Icon::Critical);
}

void CardMessages::printFailed(Prompter& prompter, const QString& error) {
    prompter.inform(error, "Error", Prompter::Icon::Critical);
}
