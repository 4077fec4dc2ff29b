#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

class PagePrinter;
class Session;

// A company's items in the stock change window's editable list: the rows of one company (all
// items for code 1000), narrowed by the first letters of a name, and a typed cell stored into
// its item, which is then marked for its recount; the page printout of the items listed. The code
// is not edited here: renumbering it goes through CodeRenumbering.
class CompanyItems {
public:
    static constexpr long long AllCompanies = 1000;

    struct Column {
        QString heading;
        QString column; // in `stock`
        bool number = true;
        bool money = false; // shown with two decimals, as the item tab shows its money
    };
    static const QList<Column>& columns();
    // What the list shows of a stored value: money with two decimals, nothing for none.
    static QString shownText(int column, const QVariant& value);

    explicit CompanyItems(Session& session) : session(session) {}

    // The company's name, "Unknown" when there is none.
    QString companyName(long long company) const;
    // Every listed row (the printout), or one page of them from `offset` (the list).
    QList<QVariantList> rows(long long company, const QString& search = {}) const;
    static constexpr int PageRows = 100;
    QList<QVariantList> page(long long company, const QString& search, int offset) const;
    // Stores `text` into column `column` of item `code`; the refusal or failure said, or
    // empty when stored.
    QString store(const QString& code, int column, const QString& text);

    // Where the printout goes; the session's current printer when none is set.
    void setPagePrinter(PagePrinter* printer) { pages = printer; }
    // The items listed, printed (CompanyItemsPrintout); false, and said why, when not.
    bool print(long long company, const QString& search = {});

private:
    struct Listed {
        QString sql;
        QVariantList params;
    };
    static Listed statement(long long company, const QString& search);

    Session& session;
    PagePrinter* pages = nullptr;
};
