/*
 * Builds the three CodeListKind values that CodeList and EntryDeletion work from: each sets the
 * table, columns, insert statement, the tables whose rows block a delete, and the texts shown and
 * printed.
 */
#include "master/CodeListKind.h"

CodeListKind CodeListKind::company() {
    CodeListKind kind;
    kind.table = "company";
    kind.codeColumn = "SNO";
    kind.nameColumn = "Name";
    kind.insertSql = "insert into company (Sno,Name) values(?,?)";
    kind.noun = "Company";
    kind.existsTitle = "Company Exists";
    // A delete is refused when either stcard or stock holds the code in its cmp column.
    kind.references = {{"stcard", "cmp"}, {"stock", "cmp"}};
    kind.referencedText = "There are some records attached to the company. Can not delete";
    kind.confirmText = "Are you sure to delete the company?";
    kind.printTitle = "C O M P A N I E S   L I S T";
    kind.printHeading = "CODE        COMPANY NAME";
    kind.emptyPrintLine = "No Company present";
    return kind;
}

CodeListKind CodeListKind::party() {
    CodeListKind kind;
    kind.table = "Topay";
    kind.codeColumn = "AccNO";
    kind.nameColumn = "Name";
    // The party insert binds only code and name and starts Amt at 0.
    kind.insertSql = "insert into Topay (Accno,Name,Amt) values(?,?,0)";
    kind.noun = "Party";
    kind.existsTitle = "Party Exists";
    // Any stock card line counts, whatever the party's balance.
    kind.references = {{"stcard", "Party"}};
    kind.referencedText = "There are some purchase invoices attached to the Party. Can not delete";
    kind.confirmText = "Are you sure to delete the Party?";
    kind.printTitle = "P A R T I E S   L I S T";
    kind.printHeading = "CODE        PARTY NAME";
    // No emptyPrintLine is set, so an empty party list prints only its title.
    return kind;
}

CodeListKind CodeListKind::area() {
    CodeListKind kind;
    kind.table = "Terr";
    kind.codeColumn = "SNO";
    kind.nameColumn = "Area";
    kind.insertSql = "insert into Terr (Sno,Area) values(?,?)";
    kind.noun = "Area";
    kind.existsTitle = "Area Exists";
    kind.references = {{"Customer", "Terr"}};
    kind.referencedText = "There are some Customers attached to the Area. Can not delete";
    kind.confirmText = "Are you sure to delete the Area?";
    kind.printTitle = "A R E A S   L I S T";
    kind.printHeading = "CODE        AREA NAME";
    return kind;
}
