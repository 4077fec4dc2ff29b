#pragma once

#include <QString>
#include <QStringList>

// The bindings of a key table that can never run: without an action, or hidden by an
// earlier binding of the same key in the same place. A key pressed where a binding names
// it, with the modifiers it asks for, has to come to that binding.
template <typename Table> QStringList deadBindings(const Table& table) {
    QStringList dead;
    int index = 0;
    for (const auto& binding : table.bindings()) {
        const QString name = QString("binding %1").arg(index++);
        if (!binding.action || binding.places.empty())
            dead << name;
        if (binding.key == Table::AnyKey)
            continue;
        for (const auto place : binding.places)
            if (table.find(place, binding.key, Table::example(binding.modifiers)) != &binding)
                dead << name + QString(" in place %1").arg(int(place));
    }
    return dead;
}
