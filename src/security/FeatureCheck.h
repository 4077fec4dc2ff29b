#pragma once

#include <QString>
#include <array>
#include <functional>

class Session;

// The rules of the feature-password check: the administrator password typed exactly,
// then the window flags cleared and the locked feature opened by the caller's action.
class FeatureCheck {
public:
    // Opens what the code stands for; it gets the code as the caller gave it.
    using Action = std::function<void(const QString& code)>;

    static constexpr int CheckFlag = 1;

    FeatureCheck(Session& session, QString code, Action onSuccess);

    const QString& code() const { return checkCode; }

    // Case counts. A wrong password says "Password invalid. Can not open" and changes nothing.
    bool verify(const QString& typed) const;
    // After a right password and once the check window is closed: clears the window flags,
    // runs the action, then clears flag 1 where the code asks for it.
    void succeed() const;
    // The check window was closed without a password.
    void cancel() const;

    static constexpr std::array<int, 12> flagsToClear() {
        return {0, 2, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15};
    }
    // Every code but "BANK", "ADD", "YEARREP", "SALE" and "DSALE2" (in any case).
    static bool clearsCheckFlag(const QString& code);

private:
    Session& session;
    QString checkCode;
    Action action;
};
