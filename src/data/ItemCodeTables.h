#pragma once

#include <span>

// Every table and column that holds an item code besides `stock` itself: the item's sales,
// cards, returns, batches, order list, print buffers, changes and unsaved copies. Whatever
// renames an item's code renames it in all of them.
namespace ItemCodeTables {

struct Column {
    const char* table;
    const char* column;
};

std::span<const Column> columns();

} // namespace ItemCodeTables
