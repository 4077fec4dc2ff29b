#pragma once

#include "FaultedRun.h"
#include "TestWorkstation.h"

#include "data/AdministratorPassword.h"
#include "data/DataFileSchema.h"
#include "data/Database.h"
#include "data/TableColumns.h"

#include <QTest>
#include <functional>
#include <memory>

// The maintenance commands' shop: its administrator password is "Key7".
namespace MaintenanceShop {

inline const QString Password = "Key7";

inline void openShop(TestWorkstation& ws) {
    ws.createShop();
    const AdministratorPassword administrator(ws.session());
    QVERIFY(administrator.reload());
    QCOMPARE(administrator.change("1", Password, Password), PasswordChange::Changed);
    ws.prompter().clear();
}

// Inserts one row of `values` (column -> value) into `table`.
inline void insertRow(const Database& db, const QString& table, const QVariantMap& values) {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << "?";
    db.run(QString("insert into %1 (%2) values (%3)")
               .arg(table, values.keys().join(", "), marks.join(", ")),
           values.values());
}

// Every table's columns and rows, in the order the rows were written, as text; and on a
// file the schema's version, which every change of a table's layout moves on.
inline QStringList snapshot(const Database& db) {
    QStringList lines;
    if (!db.isServer())
        lines << "schema " + db.value("PRAGMA schema_version").toString();
    for (const QString& table : DataFileSchema::tableNames()) {
        lines << table + ": " + TableColumns::of(db, table).join(", ");
        for (const QVariantList& row :
             db.rows(QString("select * from %1 order by rowid").arg(table))) {
            QStringList values;
            for (const QVariant& value : row)
                values << (value.isNull() ? QString("<null>") : value.toString());
            lines << "  " + values.join(" | ");
        }
    }
    return lines;
}

// A command run with a fault at its first, second, ... statement until it runs through
// untouched; then `finished` checks that run. Every fault that stops the command must leave the
// shop as it was and say the failure; a fault in a statement whose failure is harmless by design
// may let the command run on. `faults` counts the faults that stopped it. A shop that a stopped
// run has just been shown to leave unchanged serves the next fault; `setUp` makes a fresh one
// only after a run that went on.
struct FaultSweep {
    std::function<void(TestWorkstation&)> setUp;
    std::function<bool(TestWorkstation&)> command;
    std::function<void(TestWorkstation&, const QStringList& before)> finished;
    int limit = 500;
};

inline void sweepFaults(const FaultSweep& sweep, int& faults) {
    faults = 0;
    std::unique_ptr<TestWorkstation> ws;
    QStringList before;
    for (int n = 1;; ++n) {
        if (!ws) {
            ws = std::make_unique<TestWorkstation>();
            sweep.setUp(*ws);
            before = snapshot(ws->db());
        }
        ws->prompter().clear();
        const FaultedRun run = runFailingAt(ws->session(), n, [&] { return sweep.command(*ws); });
        if (!run.reached) {
            QVERIFY(run.ran);
            sweep.finished(*ws, before);
            return;
        }
        if (run.ran) {
            ws.reset();
            continue;
        }
        ++faults;
        QVERIFY2(snapshot(ws->db()) == before, qPrintable(QString("changed at fault %1").arg(n)));
        QCOMPARE(ws->prompter().last().icon, Prompter::Icon::Critical);
        QVERIFY(n < sweep.limit);
    }
}

} // namespace MaintenanceShop
