/*
 * Lets a sheet open below Limit; at Limit it tells the shop keeper and refuses.
 */
#include "invoicing/OpenSheets.h"

#include "base/Prompter.h"

bool OpenSheets::admit(Prompter& prompter) const {
    if (open < Limit)
        return true;
    prompter.message("Sorry! You have 5 Customers open", "Sorry!", Prompter::Icon::None,
                     Prompter::Buttons::Ok, Prompter::Answer::Ok);
    return false;
}
