#pragma once

#include "invoicing/InvoiceSheet.h"
#include "invoicing/SheetBox.h"
#include "invoicing/windows/SheetRowBoxes.h"

#include <QHash>
#include <QWidget>
#include <vector>

class DataCheck;
class ItemInformationPanel;
class LookupListView;
class QCalendarWidget;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QuickAddFrame;
class Session;

// The invoice sheet window: header, eleven rows of boxes, the item panel, the figures and
// the lists that open over the rows. It holds the controls and turns keys into calls on
// its own InvoiceSheet, then shows what the sheet holds. Several can be open at once.
class InvoiceSheetWindow : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceSheetWindow(Session& session, QWidget* parent = nullptr);
    ~InvoiceSheetWindow() override;

    InvoiceSheet& sheet() { return logic; }

    // The toolbar's "New": as F12.
    void newInvoice();
    // The main window's "Daily Profit" switch, and the clicks on the sheet.
    void setProfitVisible(bool visible);
    bool profitVisible() const;
    // Reads the colour settings again and applies them.
    void applyColours();
    // The title shown while no customer is chosen.
    void setSheetTitle(const QString& title);
    // Shows the sheet again after its owner changed it (a restored snapshot, a new number).
    void refresh() { sync(); }
    // The check that "Data Chec&king" runs; the button does nothing until it is given.
    void setDataCheck(const DataCheck* check) { dataCheck = check; }

Q_SIGNALS:
    // F1: the shop keeper wants another sheet.
    void anotherSheetRequested();
    // A new invoice was started (F12 or "New").
    void invoiceStarted();
    // Page Down minimised the sheet.
    void minimised();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BoxRef {
        SheetBox box = SheetBox::Code;
        int row = -1; // the visible row of a row box, the shown row of a list box
    };

    QWidget* makeHeader();
    QWidget* makeRows();
    QWidget* makeFigures();
    QGroupBox* makeDiscountFrame();
    QLineEdit* headerBox(SheetBox box, const QString& name);
    void watch(QLineEdit* edit, SheetBox box, int row);

    bool keyPressed(QObject* watched, const BoxRef& ref, QKeyEvent* key);
    void focusEntered(const BoxRef& ref);
    void focusLeft(const BoxRef& ref);
    void typed(const BoxRef& ref, const QString& text);
    void chooseFormula();
    // "Data Chec&king": the button is off and the pointer an hourglass while the check runs.
    void checkData();

    // Shows what the sheet holds and puts the cursor where it says.
    void sync();
    void showState();
    void showHeader();
    void showFigures();
    void applyFocus();
    void syncLater();
    QWidget* widgetFor(SheetBox box) const;
    QWidget* frame();

    Session& session;
    InvoiceSheet logic;
    QHash<QObject*, BoxRef> refs;
    QString sheetTitle = "Invoice";

    QLineEdit* accountBox = nullptr;
    QLineEdit* nameBox = nullptr;
    QLineEdit* formBox = nullptr;
    QLineEdit* passwordBox = nullptr;
    QLineEdit* loadNumberBox = nullptr;
    QLabel* accountCaption = nullptr;
    QLabel* nameCaption = nullptr;
    QLabel* addressCaption = nullptr;
    QLabel* addressLine = nullptr;
    QLabel* dateLine = nullptr;
    QLabel* timeLine = nullptr;
    QLabel* numberLine = nullptr;
    QLabel* balanceCaption = nullptr;
    QLabel* balanceValue = nullptr;
    QLabel* localSaleLine = nullptr;
    QLabel* savedMarker = nullptr;
    QLabel* rowIndicator = nullptr;
    QCheckBox* returnBox = nullptr;
    QGroupBox* previousFrame = nullptr;
    QCalendarWidget* datePicker = nullptr;

    QWidget* rowsArea = nullptr;
    std::vector<SheetRowBoxes> rows;
    LookupListView* listView = nullptr;
    QListWidget* formulaList = nullptr;
    QStringList shownFormulas;
    QuickAddFrame* quickAdd = nullptr;
    ItemInformationPanel* panel = nullptr;

    QGroupBox* discountFrame = nullptr;
    QRadioButton* percentOption = nullptr;
    QRadioButton* rupeesOption = nullptr;
    QLineEdit* percentBox = nullptr;
    QLineEdit* amountBox = nullptr;
    QLabel* grossLine = nullptr;
    QLabel* discountLine = nullptr;
    QLabel* trackLine = nullptr;
    QLabel* netLine = nullptr;
    QLineEdit* recoveryBox = nullptr;
    QLabel* newBalanceLine = nullptr;
    QPushButton* saveThisButton = nullptr;
    QPushButton* dataCheckButton = nullptr;
    const DataCheck* dataCheck = nullptr;

    QTimer* clockTimer = nullptr;
    bool laterPending = false;
    bool syncing = false;
};
