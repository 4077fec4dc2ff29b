#pragma once

#include <QString>

class Session;

// What the login box's "&OK" does once the password is right: the salesman's running totals
// recomputed and today's row of his sale made sure of. A wrong password changes nothing.
class LoginFlow {
public:
    enum class Result {
        WrongPassword, // "PassWord is invalid. Can not Login"; keep the focus in the box
        DataFailed,    // right password, the data steps failed and said so ("Error")
        LoggedIn,      // enable the entries and the main menus, say "Welcome !"
    };

    explicit LoginFlow(Session& session);

    Result logIn(const QString& typed) const;

private:
    Session& session;
};
