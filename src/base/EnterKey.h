#pragma once

#include <Qt>

// Return on the main keyboard and Enter on the number pad do the same everywhere.
namespace EnterKey {

inline bool is(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace EnterKey
