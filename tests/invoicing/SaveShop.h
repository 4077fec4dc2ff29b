#pragma once

#include "ForwardingPort.h"
#include "InvoiceShop.h"

#include "base/IsoDateText.h"
#include "base/MachineFolder.h"
#include "data/SqlError.h"
#include "invoicing/DataCheck.h"
#include "invoicing/InvoiceSaveFlow.h"
#include "printing/PrinterPort.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <memory>

// A shop ready for saving invoices: two items, the salesman's row for today, a snapshot
// row of this workstation, and customer 7 owing 200 through an opening ledger line.
// The tables as the null repair leaves them: the repair that follows a failed save then
// changes nothing that a test compares.
inline void repairEmptyValues(TestWorkstation& ws) {
    DataCheck(ws.session()).nullRepair();
}

inline void fillSaveShop(TestWorkstation& ws) {
    setOption(ws, 61, "1");
    TestItem panadol{"P100", "PANADOL 500"};
    panadol.stp = 120;
    panadol.unt = 10;
    panadol.perpr = 80;
    panadol.stock = 2;
    panadol.strp = 3;
    addItem(ws.db(), panadol);
    TestItem brufen{"B200", "BRUFEN SYRUP"};
    brufen.stp = 50;
    brufen.stax = 2;
    brufen.perpr = 40;
    brufen.fdisc = 5;
    brufen.stock = 10;
    addItem(ws.db(), brufen);
    TestItem syrup{"S300", "COUGH SYRUP"};
    syrup.stp = 90;
    syrup.perpr = 50;
    addItem(ws.db(), syrup);
    const QString today = IsoDateText::of(ws.clock().today());
    ws.db().run("insert into salemansale (sid, dat, Sal, Total) values (0, ?, 0, 0)", {today});
    ws.db().run("insert into LastInv (sn, code, compN) values (0, 'P100', ?)",
                {ws.session().workstationTag()});
    addCustomer(ws.db(), 7, "AKRAM TRADERS", 200);
    ws.db().run("insert into AccDet (accno, nbr, Dat, Detail, Curramt, Credit, Debit, Bal) "
                "values (7, 1, '2024-05-01', 'Opening', 0, 200, 0, 200)");
    repairEmptyValues(ws);
}

// The save shop on a copy of a file filled once per test program, with the machine folder.
inline void openSaveShop(TestWorkstation& ws) {
    ws.createShop("save shop", fillSaveShop);
    MachineFolder(ws.session().folders().machine()).ensure();
}

// Books that agree before the first posting: the items' stock is their opening stock, and what
// customer 7 owes is on the balance sheet.
inline void makeBooksAgree(TestWorkstation& ws) {
    ws.db().run("update stock set opstock=Stock, opstrp=strp");
    ws.db().run("insert into assets (Code, Detail, Amount) values ('7', ?, 200)",
                {"AKRAM TRADERS (To Rec)"});
}

inline QVariant valueOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return ws.db().value(sql, params);
}

inline double numberOf(TestWorkstation& ws, const QString& sql, const QVariantList& params = {}) {
    return valueOf(ws, sql, params).toDouble();
}

inline QStringList column(TestWorkstation& ws, const QString& sql,
                          const QVariantList& params = {}) {
    QStringList values;
    QSqlQuery query = ws.db().run(sql, params);
    while (query.next())
        values << query.value(0).toString();
    return values;
}

// Everything a save may touch, as text: the tables' rows, the local sale file.
inline QStringList everythingSaved(TestWorkstation& ws) {
    QStringList state;
    for (const char* table :
         {"invpar", "invoice", "stock", "Perorder", "YearRep", "info", "salemansale", "Cash",
          "AccDet", "custNet", "CashinHand", "assets", "LastInv", "customer", "NWLog"}) {
        try {
            QSqlQuery rows = ws.db().run(QString("select * from %1 order by rowid").arg(table));
            while (rows.next()) {
                QStringList row{table};
                for (int i = 0; i < rows.record().count(); ++i)
                    row << rows.value(i).toString();
                state << row.join('|');
            }
        } catch (const SqlError&) {
            state << QString(table) + " missing";
        }
    }
    state << MachineFolder(ws.session().folders().machine()).firstLine(MachineFolder::LocalSale);
    return state;
}

// A save run with a fault injected at its `statement`th statement: whether it saved, and
// whether the fault was reached (when not, the save ran to its end untouched). The save's
// questions get `answers`, then Yes.
struct FaultedSave {
    bool saved = false;
    bool reached = false;
};

inline FaultedSave saveFailingAt(TestWorkstation& ws, InvoiceSaveFlow& saving, InvoiceSheet& sheet,
                                 int statement, const QList<Prompter::Answer>& answers = {}) {
    ws.prompter().clear();
    for (const Prompter::Answer answer : answers)
        ws.prompter().queueAnswer(answer);
    ws.session().failStatementAfter(statement);
    FaultedSave result;
    result.saved = saving.save(sheet, false);
    result.reached = ws.session().injectedFaultReached();
    ws.session().failStatementAfter(0);
    return result;
}
