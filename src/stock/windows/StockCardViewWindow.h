#pragma once

#include "stock/CardPrintout.h"
#include "stock/StockCardView.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ScreenReportOutput;
class Session;

// "Stock Card": a saved stock card or purchase return shown read only, by number, by date
// or stepping, with its printout. The rules are `StockCardView`'s; the window holds the
// controls and forwards keys.
class StockCardViewWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 11;
    // The grid's columns, left to right.
    enum Column {
        CodeColumn,
        NameColumn,
        CompanyColumn,
        RetailColumn,
        CompanyDiscountColumn,
        PriceColumn,
        StockColumn,
        BonusColumn,
        TaxColumn,
        DiscountColumn,
        TotalColumn,
        ColumnCount
    };

    explicit StockCardViewWindow(Session& session, QWidget* parent = nullptr);
    ~StockCardViewWindow() override;

    StockCardView& view() { return logic; }
    QLineEdit* numberBox() const { return number; }
    QTableWidget* grid() const { return lines; }
    QCheckBox* returnBox() const { return returns; }
    QDateEdit* datePicker() const { return picker; }
    QLabel* cardLabel() const { return card; }
    QLabel* partyLabel() const { return party; }
    QLabel* totalLabel() const { return total; }
    QLabel* countLabel() const { return count; }

    // "&Close".
    void exit();
    // "&Print".
    void printCard();

Q_SIGNALS:
    // The window has closed by its own button: the invoice sheet comes back to the front.
    void exitChosen();
    // F7: the return box was ticked, the view shows purchase returns.
    void purchaseReturnsChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool numberKey(int key);
    bool gridKey(int key);
    void display();
    void applyColours();
    void sizeColumns();

    Session& session;
    StockCardView logic;
    std::unique_ptr<ScreenReportOutput> reports;
    CardPrintout printout;
    bool opened = false;
    QLineEdit* number = nullptr;
    QCheckBox* returns = nullptr;
    QDateEdit* picker = nullptr;
    QLabel* day = nullptr;
    QLabel* date = nullptr;
    QLabel* card = nullptr;
    QLabel* party = nullptr;
    QLabel* count = nullptr;
    QLabel* total = nullptr;
    QTableWidget* lines = nullptr;
    QPushButton* printButton = nullptr;
};
