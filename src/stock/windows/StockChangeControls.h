#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;
class Session;

// What the stock change window's tabs share: their boxes, Enter, and the way a failed read or
// write is said.
class StockChangeControls {
public:
    static constexpr auto MessageTitle = "Stock Change";

    // A named box, `length` characters at most (0: no limit).
    static QLineEdit* box(QWidget* parent, const QString& name, int length = 0);
    // Runs `work`; an engine failure is said in the session's prompter, never thrown on.
    static bool guarded(Session& session, const std::function<void()>& work);
};
