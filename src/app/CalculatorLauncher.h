#pragma once

#include <QString>
#include <QStringList>

class Prompter;

// Starts the first calculator program found on the machine.
class CalculatorLauncher {
public:
    static QStringList candidates();
    // The first candidate on the PATH, or empty.
    static QString find(const QStringList& names = candidates());
    // Starts it, or says "Calculater missing". Returns whether one was started.
    static bool launch(Prompter& prompter, const QStringList& names = candidates());
};
