/*
 * Reads one line from standard input. Only when that input is a terminal does it show the prompt
 * and turn off echo around the read, so a piped password is read without a prompt.
 */
#include "commands/ConsolePassword.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

QString ConsolePassword::read(const QString& prompt) {
    const bool typed = isatty(STDIN_FILENO) != 0;
    termios before{};
    if (typed) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &before);
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (typed) {
        // Echo is restored even when getline fails; the newline is written because echo hid the
        // Enter the user typed.
        tcsetattr(STDIN_FILENO, TCSANOW, &before);
        std::fputs("\n", stderr);
    }
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}
