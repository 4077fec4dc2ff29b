/*
 * Builds the stock-and-prices group box as a grid of labels, refreshed from an ItemInformation by
 * display() and from ready-made profit strings by showProfits(). The three profit lines with their
 * captions, the stock line and the cost pair are gathered in profitLines; setProfitVisible shows
 * or hides them together, and the panel filters their events so a mouse press on any of them emits
 * profitLineClicked. An expiry warning blinks through a one-second timer that flips the label's
 * visibility, running only while the warning text is not empty.
 */
#include "invoicing/windows/ItemInformationPanel.h"

#include "invoicing/ItemInformation.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace {

// Works on a copy of the label's palette and sets it back; a Window colour is only painted on
// labels with autoFillBackground, as stock and itemProfit have.
void colour(QLabel* label, QPalette::ColorRole role, const QColor& value) {
    QPalette palette = label->palette();
    palette.setColor(role, value);
    label->setPalette(palette);
}

} // namespace

ItemInformationPanel::ItemInformationPanel(QWidget* parent)
    : QGroupBox("Stock and Prices", parent) {
    setObjectName("informationPanel");
    stock = line("stockLine", "Stock    :");
    // Without autofill the red or green Window colour that display() sets would not be drawn.
    stock->setAutoFillBackground(true);
    costCaption = line("costCaption", "Cost Price :");
    cost = line("costValue", QString());
    cost->setToolTip("Actual Price of the item at which we perchased it.");
    units = line("unitsLine", "Units :");
    retailCaption = line("retailCaption", "Retail   :");
    retail = line("retailValue", QString());
    location = line("locationLine", QString());
    expiry = line("expiryLine", QString());
    // Hidden until display() receives a non-empty expiry warning.
    expiry->hide();
    itemProfit = line("itemProfit", "0.00");
    itemProfit->setAutoFillBackground(true);
    colour(itemProfit, QPalette::Window, Qt::black); // under yellow and light red
    dayProfit = line("dayProfit", "0.00");
    invoiceProfit = line("invoiceProfit", "0.00");

    auto* grid = new QGridLayout(this);
    grid->addWidget(stock, 0, 0, 1, 2);
    grid->addWidget(costCaption, 1, 0);
    grid->addWidget(cost, 1, 1);
    grid->addWidget(units, 2, 0, 1, 2);
    grid->addWidget(retailCaption, 3, 0);
    grid->addWidget(retail, 3, 1);
    grid->addWidget(location, 4, 0, 1, 2);
    grid->addWidget(expiry, 5, 0, 1, 2);
    const QStringList captions{"ITEM", "DAY", "INVOICE"};
    const QList<QLabel*> values{itemProfit, dayProfit, invoiceProfit};
    // Captions go in column 0 and figures in column 1 on grid rows 6 to 8; each caption joins
    // profitLines so it hides along with its figure.
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = line(QString(), captions[i]);
        grid->addWidget(caption, 6 + i, 0);
        grid->addWidget(values[i], 6 + i, 1);
        profitLines << caption << values[i];
    }
    // Units, retail, location and expiry are left out, so they stay shown when the profit lines
    // are hidden.
    profitLines << stock << costCaption << cost;
    for (QLabel* each : std::as_const(profitLines))
        each->installEventFilter(this);

    blinker = new QTimer(this);
    blinker->setInterval(1000);
    // Each timeout flips the label, so the warning shows for one second and hides for the next.
    connect(blinker, &QTimer::timeout, this, [this] { expiry->setVisible(!expiry->isVisible()); });
}

QLabel* ItemInformationPanel::line(const QString& name, const QString& text) {
    auto* label = new QLabel(text, this);
    label->setObjectName(name);
    return label;
}

void ItemInformationPanel::display(const ItemInformation& information) {
    stock->setText(information.stockText());
    colour(stock, QPalette::Window,
           information.known && information.outOfStock ? QColor(Qt::red) : QColor(Qt::green));
    costCaption->setText(information.costCaption);
    cost->setText(information.costText());
    units->setText(information.unitsText);
    retailCaption->setText(information.retailCaption());
    retail->setText(information.retailText());
    location->setText(information.location);
    expiry->setText(information.expiryWarning);
    // An empty warning stops the blinking and hides the label. If the timer is already running, a
    // new warning only changes the text, so the blink phase is not restarted.
    if (information.expiryWarning.isEmpty()) {
        blinker->stop();
        expiry->hide();
    } else if (!blinker->isActive()) {
        expiry->show();
        blinker->start();
    }
}

void ItemInformationPanel::showProfits(const QString& item, bool itemAbove, const QString& day,
                                       const QString& invoice, bool invoiceLoss) {
    itemProfit->setText(item);
    // Yellow when itemAbove, light red otherwise, both drawn on the black background set in the
    // constructor.
    colour(itemProfit, QPalette::WindowText,
           itemAbove ? QColor(Qt::yellow) : QColor(255, 128, 128));
    dayProfit->setText(day);
    invoiceProfit->setText(invoice);
    colour(invoiceProfit, QPalette::WindowText, invoiceLoss ? QColor(Qt::red) : QColor(Qt::black));
}

void ItemInformationPanel::setProfitVisible(bool visible) {
    // Recorded for profitVisible(), whatever state the labels were in before.
    profitShown = visible;
    for (QLabel* each : std::as_const(profitLines))
        each->setVisible(visible);
}

bool ItemInformationPanel::eventFilter(QObject* watched, QEvent* event) {
    // Only presses emit the signal; every event is still handed on to the base filter rather than
    // consumed here.
    if (event->type() == QEvent::MouseButtonPress)
        Q_EMIT profitLineClicked();
    return QGroupBox::eventFilter(watched, event);
}
