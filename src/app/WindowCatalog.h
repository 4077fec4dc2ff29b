#pragma once

class WindowRegistry;

// Registers every window that has been built. Each area's window joins here.
class WindowCatalog {
public:
    static WindowRegistry all();
};
