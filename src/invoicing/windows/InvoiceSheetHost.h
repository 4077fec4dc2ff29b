#pragma once

#include "data/TimerTick.h"
#include "invoicing/DataCheck.h"
#include "invoicing/OpenSheets.h"
#include "invoicing/UnsavedSnapshot.h"

#include <QWidget>
#include <memory>

class InvoiceNumbers;
class InvoiceSaveFlow;
struct InvoiceSaved;
class InvoiceReports;
class ScreenReportOutput;
class InvoiceSheet;
class InvoiceSheetWindow;
class QCloseEvent;
class QPushButton;
class QTimer;
class Session;

// One open invoice sheet as the main window holds it: the sheet window with its save and
// its invoice numbers, the day start (with the data check) on opening, the open-sheet
// count, the number check, the snapshot of the unsaved invoice and the "&Unsaved Invoice"
// and "&Exit" buttons.
class InvoiceSheetHost : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 4;
    static constexpr int NumberCheckMs = 2000;

    // Counts itself into `sheets`; the caller has admitted it.
    InvoiceSheetHost(Session& session, std::shared_ptr<OpenSheets> sheets,
                     QWidget* parent = nullptr);
    ~InvoiceSheetHost() override;

    InvoiceSheetWindow& sheetWindow() { return *window; }
    InvoiceSheet& sheet();
    int number() const { return sheetNumber; }

    // The sheet became the active window: it takes (or keeps) its reserved number.
    void activated();
    // The shop's books were started afresh under the sheet: it reads the day's profit again
    // and takes its invoice number anew.
    void booksRestarted();
    // A return posted elsewhere (the invoice view) moved the day's profit and the local sale:
    // the sheet shows them.
    void dayFiguresMoved(const InvoiceSaved& result);
    // One run of the 2-second number check. Neither timer lets an error out: a failure is
    // said once and the next tick tries again.
    void checkNumber();
    // One tick of the snapshot timer.
    void takeSnapshot();
    // One tick of the one-second clock.
    void tick();
    // "&Exit": asks first when the invoice is not saved.
    void exit();
    void restoreSnapshot();

Q_SIGNALS:
    // F1 or the new-customer button.
    void anotherSheetRequested();
    // Page Down minimised the sheet.
    void minimised();
    // "Repor&ts": the shop keeper wants the statements window.
    void reportsRequested();
    // The sheet is closing, however it was closed.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void leaveCount();

    Session& session;
    std::shared_ptr<OpenSheets> sheets;
    std::unique_ptr<ScreenReportOutput> reportOutput;
    std::unique_ptr<InvoiceReports> reports;
    std::unique_ptr<InvoiceSaveFlow> saving;
    std::unique_ptr<InvoiceNumbers> numbers;
    UnsavedSnapshot snapshot;
    TimerTick numberTick;
    TimerTick snapshotTick;
    DataCheck dataCheck;
    InvoiceSheetWindow* window = nullptr;
    QPushButton* newSheetButton = nullptr;
    QPushButton* reportsButton = nullptr;
    QPushButton* unsavedButton = nullptr;
    QPushButton* exitButton = nullptr;
    QTimer* clockTimer = nullptr;
    QTimer* numberTimer = nullptr;
    QTimer* snapshotTimer = nullptr;
    int sheetNumber = 0;
    bool counted = false;
};
