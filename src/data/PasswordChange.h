#pragma once

// What came of a password change. A refusal names the box the user has to type again.
enum class PasswordChange {
    Changed,
    WrongOld,  // select the old password box
    Unmatched, // select the box that repeats the new password
    NotSaved,  // the new password could not be written; the old one stays
};
