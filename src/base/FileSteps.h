#pragma once

// The steps of a command that puts a file in place (a restore, a data file made beside its
// place): after each step it says which one it finished. The program goes on; a test, or a
// developer's run of the kill tables, stops the process there, so that a kill is tried at
// every step boundary.
class FileSteps {
public:
    virtual ~FileSteps() = default;
    virtual void finished(const char* step) { static_cast<void>(step); }
};
