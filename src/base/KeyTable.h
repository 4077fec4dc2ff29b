#pragma once

#include <QString>
#include <Qt>
#include <vector>

// Which modifier keys a key binding asks for. Shift never matters, nor does the keypad
// flag where it is not asked for: the keypad's Enter and arrows are the same keys.
enum class KeyModifiers {
    Any,
    WithoutCtrl,
    Ctrl,
    CtrlKeypad,
};

// The key map of a form that types lines into a grid: which call a key pressed in a place
// of the form (a box, a cell, a list) makes on the form's logic, and what the window has
// to do after it. The first binding that matches a key wins; a key that none matches comes
// back as `Outcome::Ignored`, for the box to handle as typing. Enter and Return are one
// key. The window only forwards its keys; a test reads the table.
template <typename Form, typename Place, typename Outcome> class KeyTable {
public:
    // A binding for every key of its places not bound before it.
    static constexpr int AnyKey = -1;

    // `typed` is what the box holds when the key comes, where the call needs it.
    using Action = Outcome (*)(Form& form, Place place, const QString& typed);

    struct Binding {
        std::vector<Place> places;
        int key = AnyKey;
        KeyModifiers modifiers = KeyModifiers::Any;
        Action action = nullptr;

        bool matches(Place place, int pressed, Qt::KeyboardModifiers held) const {
            if (key != AnyKey && key != pressed)
                return false;
            if (!admits(modifiers, held))
                return false;
            for (Place each : places)
                if (each == place)
                    return true;
            return false;
        }
    };

    // An action that makes one call and says the form took the key.
    template <void (Form::*method)()> static Outcome run(Form& form, Place, const QString&) {
        (form.*method)();
        return Outcome::Handled;
    }

    explicit KeyTable(std::vector<Binding> bindings) : table(std::move(bindings)) {}

    const std::vector<Binding>& bindings() const { return table; }

    // The binding a key pressed in a place comes to; null when none.
    const Binding* find(Place place, int key, Qt::KeyboardModifiers held) const {
        const int pressed = key == Qt::Key_Enter ? int(Qt::Key_Return) : key;
        for (const Binding& each : table)
            if (each.matches(place, pressed, held))
                return &each;
        return nullptr;
    }

    Outcome press(Form& form, Place place, int key, Qt::KeyboardModifiers held,
                  const QString& typed = {}) const {
        const Binding* found = find(place, key, held);
        return found ? found->action(form, place, typed) : Outcome::Ignored;
    }

    // Modifiers that a binding asking for `wanted` takes, for a test that presses each.
    static Qt::KeyboardModifiers example(KeyModifiers wanted) {
        switch (wanted) {
        case KeyModifiers::Ctrl:
            return Qt::ControlModifier;
        case KeyModifiers::CtrlKeypad:
            return Qt::ControlModifier | Qt::KeypadModifier;
        case KeyModifiers::Any:
        case KeyModifiers::WithoutCtrl:
            break;
        }
        return Qt::NoModifier;
    }

private:
    static bool admits(KeyModifiers wanted, Qt::KeyboardModifiers held) {
        const bool ctrl = held.testFlag(Qt::ControlModifier);
        switch (wanted) {
        case KeyModifiers::Any:
            return true;
        case KeyModifiers::WithoutCtrl:
            return !ctrl;
        case KeyModifiers::Ctrl:
            return ctrl;
        case KeyModifiers::CtrlKeypad:
            return ctrl && held.testFlag(Qt::KeypadModifier);
        }
        return false;
    }

    std::vector<Binding> table;
};
