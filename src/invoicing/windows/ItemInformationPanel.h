#pragma once

#include <QGroupBox>

class QLabel;
class QTimer;
struct ItemInformation;

// The "Stock and Prices" panel with the profit lines. The profit lines, the unit cost and
// the stock are the figures a customer at the counter should not see: they show and hide
// together, and a click on one of them asks to hide them.
class ItemInformationPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit ItemInformationPanel(QWidget* parent = nullptr);

    void display(const ItemInformation& information);
    void showProfits(const QString& item, bool itemAbove, const QString& day,
                     const QString& invoice, bool invoiceLoss);
    void setProfitVisible(bool visible);
    bool profitVisible() const { return profitShown; }

Q_SIGNALS:
    void profitLineClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* line(const QString& name, const QString& text);

    QLabel* stock = nullptr;
    QLabel* costCaption = nullptr;
    QLabel* cost = nullptr;
    QLabel* units = nullptr;
    QLabel* retailCaption = nullptr;
    QLabel* retail = nullptr;
    QLabel* location = nullptr;
    QLabel* expiry = nullptr;
    QLabel* itemProfit = nullptr;
    QLabel* dayProfit = nullptr;
    QLabel* invoiceProfit = nullptr;
    QList<QLabel*> profitLines;
    QTimer* blinker = nullptr;
    bool profitShown = true;
};
