#pragma once

#include <QString>

// A code as typed into an entry frame. Codes are whole numbers from 0 up; anything else
// is refused rather than read as 0, which would overwrite entry 0. A code of more than nine
// digits is refused too: the sheet and the reports read codes as numbers that would lose its
// last digits.
class EntryCode {
public:
    enum class State { Blank, NotNumber, TooLarge, Number };
    static constexpr long long LargestCode = 999'999'999;

    static EntryCode read(const QString& text);

    State state() const { return readState; }
    long long value() const { return number; }

private:
    EntryCode(State state, long long value) : readState(state), number(value) {}

    State readState;
    long long number;
};
