#pragma once

// What a command that would change the data says while the program works on an old
// closing's data, which is read only.
namespace OldDataMessage {
inline constexpr const char* Text =
    "You are working in an old Data. You can not make chandges to it";
inline constexpr const char* Title = "Old Data";
} // namespace OldDataMessage
