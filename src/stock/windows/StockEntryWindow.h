#pragma once

#include "data/TimerTick.h"
#include "stock/CardAutosave.h"
#include "stock/StockCard.h"
#include "stock/StockCardPosting.h"
#include "stock/StockDataCheck.h"
#include "widgets/SheetColours.h"

#include <QHash>
#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class ScreenReportOutput;
class Session;

// The stock entry form: the header boxes, twelve rows of card cells, the pickers that open
// over them and the commands. It holds the controls, forwards keys through StockKeys to its
// StockCard, then shows what the card holds; the save and payment go to StockCardPosting.
class StockEntryWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 12;
    // The cells of a row from left to right, in the order Enter walks them.
    static constexpr int Columns = 15;

    explicit StockEntryWindow(Session& session, QWidget* parent = nullptr);
    ~StockEntryWindow() override;

    StockCard& card() { return logic; }
    // The toolbar's "New": as F12.
    void newCard();
    // Reads the colour settings again and applies them.
    void applyColours();
    // One tick of the autosave timer; a failure is said once and the next tick tries again.
    void autosave();
    // "&Close": asks first about an unsaved card.
    void closeForm();
    // "Data Chec&k": the button is disabled while the check runs; the message and the button
    // come back however it ended.
    void checkData();

Q_SIGNALS:
    // "&Close" has closed the form: the invoice sheet comes back to the front.
    void exitChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Ref {
        CardBox box = CardBox::Cell;
        CardCell cell = CardCell::Code;
        int row = -1;
    };

    QWidget* makeHeader();
    QWidget* makeGrid();
    QWidget* makeCommands();
    QLineEdit* headerBox(const QString& name, CardBox box);
    bool keyPressed(const Ref& ref, QKeyEvent* key);
    void typed(const Ref& ref, const QString& text);
    void restore();
    void sync();
    void display(bool withFocus);
    // Each cell in the colours of its look on the card.
    void paintCells();
    QWidget* widgetFor(CardBox box, CardCell cell) const;
    QWidget* frame();

    Session& session;
    StockCard logic;
    std::unique_ptr<ScreenReportOutput> reports;
    StockCardPosting posting;
    CardAutosave copy;
    StockDataCheck dataCheck;
    TimerTick autosaveTick;
    QHash<QObject*, Ref> refs;

    QLineEdit* partyBox = nullptr;
    QLineEdit* paidBox = nullptr;
    QLineEdit* loadBox = nullptr;
    QLabel* partyName = nullptr;
    QLabel* payable = nullptr;
    QLabel* balanceCaption = nullptr;
    QLabel* balance = nullptr;
    QLabel* cardNumber = nullptr;
    QLabel* lastCode = nullptr;
    QLabel* itemCount = nullptr;
    QLabel* total = nullptr;
    QLabel* company = nullptr;
    QLabel* stock = nullptr;
    QComboBox* purchaseFrom = nullptr;
    QLineEdit* search = nullptr;
    QCheckBox* returnBox = nullptr;
    QWidget* grid = nullptr;
    std::array<std::array<QLineEdit*, Columns>, StockCard::VisibleRows> cells{};
    QListWidget* picker = nullptr;
    QListWidget* pickList = nullptr;
    QDateEdit* monthPicker = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* unsavedButton = nullptr;
    QPushButton* printButton = nullptr;
    QPushButton* checkButton = nullptr;
    QTimer* autosaveTimer = nullptr;
    QTimer* buttonTimer = nullptr;
    SheetColours cellColours;
    bool syncing = false;
};
