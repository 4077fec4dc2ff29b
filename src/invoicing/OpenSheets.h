#pragma once

#include <QString>

class Prompter;

// How many invoice sheets this program has open. One object, owned by whoever opens the
// sheets and handed to each; a sheet counts itself in when it opens and out when it closes.
class OpenSheets {
public:
    static constexpr int Limit = 5;

    int count() const { return open; }
    // Whether one more may open; says so when the limit is reached.
    bool admit(Prompter& prompter) const;
    // Raises the count; returns the new sheet's number.
    int enter() { return ++open; }
    void leave() {
        if (open > 0)
            --open;
    }

    static QString title(int number) { return " Customer - " + QString::number(number); }
    static QString newSheetCaption(int number) {
        return "New Customer (" + QString::number(number) + " of " + QString::number(Limit) + ")";
    }

private:
    int open = 0;
};
