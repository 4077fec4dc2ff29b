#pragma once

#include <QString>

// Damages a closed data file the way a failing disk does: the page that holds the root of
// `table` is overwritten with bytes that are no page at all.
void damageTablePage(const QString& path, const QString& table = "info");
