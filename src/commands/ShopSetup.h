#pragma once

#include <QString>
#include <optional>

class Session;

// What the first start asks of a shop that was never set up: its name, address and telephone
// (the heading of its printouts) and a new administrator password, typed twice. A shop counts
// as never set up while its name is still the one a new shop comes with and its administrator
// password is still the initial one. Everything is stored in one transaction, or nothing.
class ShopSetup {
public:
    enum class Box { Name, Address, Telephone, Password, Confirm };
    static constexpr int BoxCount = 5;
    static constexpr const char* Title = "Setting Up the Shop";

    struct Answers {
        QString name;
        QString address;
        QString telephone;
        QString password;
        QString confirm;
    };
    struct Problem {
        Box box;      // where the cursor goes back to
        QString text; // what is wrong, naming the box
    };

    explicit ShopSetup(Session& session) : session(session) {}

    // Whether the shop was never set up; false when its settings can not be read (the start
    // has said so already, or will).
    bool needed() const;

    // The longest text each box takes.
    static int longest(Box box);
    // What is wrong with `answers`, or nothing.
    static std::optional<Problem> check(const Answers& answers);
    // Stores checked answers: the name, address and telephone in capitals as the printouts'
    // heading, the password as its hash. Empty, or why nothing was stored.
    QString store(const Answers& answers) const;

private:
    Session& session;
};
