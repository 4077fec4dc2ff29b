/*
 * Builds the colour menu from ColourSettings::items, each action opening the colour chooser seeded
 * with the colour its settings row holds. The chosen colour goes to ColourSettings::store, and
 * colourChanged is emitted only when that row was actually written.
 */
#include "app/ColourMenu.h"

#include "app/ColourSettings.h"
#include "data/Database.h"
#include "data/SettingsStore.h"

#include <QColorDialog>
#include <QMenu>

namespace {
// Stored colours keep red in the lowest byte, green in the next and blue in the third; for example
// 0x0000ff gives red 255, green 0, blue 0.
QColor colourOf(unsigned bgr) {
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}
} // namespace

ColourMenu::ColourMenu(Session& session, QMenu* menu) : QObject(menu), session(session) {
    QMenu* current = nullptr;
    for (const ColourSettings::Item& item : ColourSettings::items()) {
        // Only consecutive items with equal titles share a submenu, so a title that came back
        // after another title would get a second submenu of the same name.
        if (!current || current->title() != item.menu)
            current = menu->addMenu(item.menu);
        current->addAction(item.caption, this, [this, item, menu] {
            const QColor start = colourOf(SettingsStore(Database(this->session)).colour(item.row));
            const QColor chosen = QColorDialog::getColor(start, menu->parentWidget());
            // A cancelled chooser returns an invalid colour, which leaves the row untouched.
            if (!chosen.isValid())
                return;
            if (ColourSettings::store(this->session, item.row, chosen.red(), chosen.green(),
                                      chosen.blue()))
                Q_EMIT colourChanged(item.window, item.row);
        });
    }
}
