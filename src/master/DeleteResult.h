#pragma once

// How a delete from the addition card ended.
enum class DeleteResult {
    Deleted,
    Blank,      // no code typed: nothing to do
    BadCode,    // not a number
    Referenced, // other records still use the entry
    Declined,   // the user answered No
    Failed,     // a statement failed; already reported
};
