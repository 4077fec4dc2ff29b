#pragma once

// The data check's rules (RowRepair): which values a rule may change, as a quick test that
// the statement makes of a row before it computes the rule (every value the rule changes
// passes the test). The data layer's functions read the kinds by their letters.
enum class RepairSuspect : char {
    Empty = 'E',         // no value or an empty text
    Money = 'M',         // empty, or a fraction that is not of two decimals
    PositiveMoney = 'P', // as Money, or 0 or less
    Whole = 'W',         // empty, or a fraction
    Padded = 'T',        // a text that begins or ends with a space
    Text = 'L',          // empty, padded, or more than 40 characters
};
