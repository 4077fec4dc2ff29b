#pragma once

#include "TestWorkstation.h"

#include "data/Database.h"

#include <QDate>

// A shop for the number issue: three doctors (one numbered beyond 99) and the numbers issued
// for doctor 1 on 10 May 2024 (1, 2 and 4) and the days around it.
namespace NumberIssueShop {

inline const QDate Today(2024, 5, 10);

inline void fill(TestWorkstation& ws) {
    const Database db = ws.db();
    db.run("insert into Doctor (DSNo, Name) values (1, 'Dr. Ahmed'), (2, 'Dr. Bano'), "
           "(100, 'Dr. Hundred')");
    db.run(
        "insert into DNumber (Nbr, DSNo, dat, Issue, Name, Amount) values "
        "(1, 1, '2024-05-10', 1, 'ASLAM', 150), (2, 1, '2024-05-10', 1, 'BILAL', 200), "
        "(4, 1, '2024-05-10', 1, 'DANISH', 150.5), (1, 1, '2024-05-09', 1, 'ZAFAR', 100), "
        "(3, 1, '2024-05-11 09:30:00', 1, 'NEXT DAY', 50), (3, 2, '2024-05-10', 1, 'OTHER', 80), "
        "(1, 100, '2024-05-10', 1, 'HUNDRED ONE', 10)");
}

inline void open(TestWorkstation& ws) {
    ws.clock().set(QDateTime(Today, QTime(9, 0)));
    ws.createShop("numberissue", fill);
}

} // namespace NumberIssueShop
