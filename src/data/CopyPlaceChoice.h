#pragma once

class Session;

// "Second Place for Copies": the folder on a USB stick or a network folder that each checked
// copy is also written to, asked of the shop keeper and kept in the workstation's settings
// (CopySettings). A folder that is not there or can not be written is refused, saying so; an
// empty answer ends the second place.
class CopyPlaceChoice {
public:
    static constexpr const char* Title = "Second Place for Copies";

    explicit CopyPlaceChoice(Session& session) : session(session) {}

    // Asks and keeps the answer; true when the settings changed.
    bool choose() const;

private:
    Session& session;
};
