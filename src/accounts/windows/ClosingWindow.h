#pragma once

#include "accounts/ClosingFigures.h"
#include "accounts/PeriodClosing.h"
#include "data/ArchiveConnection.h"

#include <QWidget>
#include <memory>

class BarProgress;
class QCheckBox;
class QCloseEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QThread;
class Session;

// The closing window ("Closing", a modal dialog): the open period's figures, "Make the
// Closing" run on a thread of its own with its progress in the window, the closed periods to
// connect to and the way back to the current data, and "Make The quantity zero". The rules are
// `PeriodClosing`'s, `StockZeroing`'s and `ArchiveConnection`'s.
class ClosingWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* Caption = "Closing";
    static constexpr const char* AskText = "Do you want to close the Data?";
    static constexpr const char* AskTitle = "Are you sure?";

    explicit ClosingWindow(Session& session, QWidget* parent = nullptr);
    ~ClosingWindow() override;

    void makeClosing();
    void connectToClosing();
    void connectCurrentData();
    void zeroStock();
    // Whether a closing runs on its thread now.
    bool closingRuns() const { return worker != nullptr; }

Q_SIGNALS:
    // The session's connections moved onto a closed period's data or back.
    void dataSwitched();
    // A closing ended, however it went.
    void closingEnded(const PeriodClosing::Outcome& outcome);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Says how moving the data went; once moved the window closes and the main window follows.
    void switchedTo(const ArchiveConnection::Outcome& outcome);
    void showFigures();
    void closingDone(const PeriodClosing::Outcome& outcome);
    void zeroBoxToggled(bool checked);
    void enableCommands();

    Session& session;
    ClosingFigures figures;
    QLabel* daysLabel = nullptr;
    QLabel* saleLabel = nullptr;
    QLabel* profitLabel = nullptr;
    QLabel* stockLabel = nullptr;
    QLabel* customersLabel = nullptr;
    QLabel* assetsLabel = nullptr;
    QLabel* liabilitiesLabel = nullptr;
    QLabel* invoicesLabel = nullptr;
    QCheckBox* zeroBox = nullptr;
    QListWidget* periods = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* currentButton = nullptr;
    QPushButton* zeroButton = nullptr;
    QPushButton* exitButton = nullptr;
    QProgressBar* bar = nullptr;
    std::unique_ptr<BarProgress> barProgress;
    QThread* worker = nullptr;
    bool closed = false; // one closing per opening of the window
};
