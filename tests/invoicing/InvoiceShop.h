#pragma once

#include "SheetTyping.h"
#include "TestWorkstation.h"

#include "base/MachineFolder.h"
#include "books/BatchStock.h"
#include "data/Database.h"
#include "data/SettingsStore.h"
#include "invoicing/DayStartBackground.h"
#include "invoicing/InvoiceSaving.h"
#include "invoicing/InvoiceSheet.h"

#include <QTest>
#include <QVariant>

// An item as a test puts it into `stock`; an invalid QVariant stores an empty column.
struct TestItem {
    QString code;
    QString name;
    double stp = 10;
    QVariant unt = 1;
    QVariant stax = 0;
    long long stock = 100;
    long long strp = 0;
    double perpr = 5;
    QVariant fdisc = 0;
    QString loc = "R1";
    double retail = 12;
    int form = 0;
    int cmp = 0;
};

// An item with the usual test values but its code and name.
inline TestItem item(const QString& code, const QString& name) {
    TestItem made;
    made.code = code;
    made.name = name;
    return made;
}

inline void addItem(const Database& db, const TestItem& item) {
    db.run("insert into stock (Itemcode, itemname, stp, UNT, stax, Stock, strp, perpr, Fdisc, "
           "Loc, Retail, form, cmp, Pack) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           {item.code, item.name, item.stp, item.unt, item.stax, item.stock, item.strp, item.perpr,
            item.fdisc, item.loc, item.retail, item.form, item.cmp, QString("")});
    // Its stock in one batch, as a shop's items start.
    BatchStock(db).reconcile(item.code, "Test item");
}

inline void addCustomer(const Database& db, long long accno, const QString& name,
                        double balance = 0, const QString& address = "MAIN ROAD") {
    db.run("insert into customer (accno, Name, Address, City, Balance) values (?, ?, ?, 'X', ?)",
           {accno, name, address, balance});
}

// The first sheet of a day checks and copies the file behind the sheet: a test that reads
// or writes the file after opening a sheet waits for that first.
inline void settleDayStart(QObject& host) {
    if (auto* work = host.findChild<DayStartBackground*>())
        QTRY_VERIFY_WITH_TIMEOUT(work->done(), 60000);
}

// A workstation with a fresh data file, the switches at their defaults ("&Do not allow",
// "On Permission", discount "Zero", profit "Show") and its machine folder.
inline void openShop(TestWorkstation& ws) {
    ws.createShop();
    MachineFolder(ws.session().folders().machine()).ensure();
}

inline void setOption(TestWorkstation& ws, int row, const QString& value) {
    SettingsStore(ws.db()).write(row, value);
}

// Stands in for the save of the next step: records the calls, marks the sheet saved.
class RecordingSaving final : public InvoiceSaving {
public:
    bool save(InvoiceSheet& sheet, bool print) override {
        ++saves;
        printRequested = print;
        if (succeeds)
            sheet.markSaved();
        return succeeds;
    }
    void postRecovery(InvoiceSheet&) override { ++recoveries; }

    bool succeeds = true;
    int saves = 0;
    bool printRequested = false;
    int recoveries = 0;
};
