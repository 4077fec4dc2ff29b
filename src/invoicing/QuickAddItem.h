#pragma once

#include <QString>

class Session;

// The "Add Item" frame of the sheet: a new item put into `stock` (and its first stock on
// a stock card) without leaving the invoice.
class QuickAddItem {
public:
    enum class Field { Code, Name, TradePrice, SalePrice, Tax, Stock, Bonus };

    struct Entry {
        QString code;
        QString name;
        QString tradePrice;
        QString salePrice;
        QString tax;
        QString stock;
        QString bonus;

        const QString& text(Field field) const;
    };

    enum class Outcome { Added, Refused, Failed };
    struct Result {
        Outcome outcome = Outcome::Refused;
        Field cursor = Field::Code; // where the cursor goes
        bool selected = false;      // with its text selected
    };

    explicit QuickAddItem(Session& session) : session(session) {}

    // Enter in the code box: false (after saying so) when the code is taken.
    bool codeIsNew(const QString& code) const;
    // "&Add".
    Result add(const Entry& entry) const;

    // Retail is the trade price with a 15 percent margin on the retail price.
    static double retailOf(double tradePrice);

private:
    QString existingName(const QString& code) const;
    void sayCodeExists(const QString& code, const QString& name) const;
    void insert(const Entry& entry) const;

    Session& session;
};
