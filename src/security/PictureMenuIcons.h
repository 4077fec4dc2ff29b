#pragma once

#include <QPixmap>

// The pictures of the password window's menu entries, drawn rather than loaded so the
// program needs no picture files.
class PictureMenuIcons {
public:
    // Entry 1 to 9; a square picture of `size` pixels.
    static QPixmap draw(int entry, int size);
};
