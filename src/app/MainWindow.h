#pragma once

#include "app/MenuCommand.h"
#include "app/WindowHost.h"
#include "app/WindowOpening.h"
#include "app/WindowRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class BarProgress;
class InitialPasswordNotice;
class LockWaitDialog;
class ColourMenu;
class InvoiceSheetHost;
class OptionsMenu;
class PasswordWindow;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QProgressBar;
class QTimer;
class QToolBar;
class SecurityMenu;
class Session;
class RemotePrintServer;

// The program's frame: menus, toolbar and a grey multiple-document area that every window
// opens in. Commands open windows through the registry, by the opening rules.
class MainWindow : public QMainWindow, public WindowHost {
    Q_OBJECT
public:
    MainWindow(Session& session, WindowRegistry registry, QWidget* parent = nullptr);
    ~MainWindow() override;

    // After the load: check marks from their rows, then the password window (or, with the
    // main password off, the picture menu and the menus at once).
    void start();
    void enableMainMenus();

    QMdiArea* workspace() const { return area; }
    QProgressBar* progressBar() const { return progress; }
    QToolBar* toolBar() const { return tools; }
    QMenu* menu(const QString& title) const;
    // The action of a command menu item or toolbar button, by its caption.
    QAction* commandAction(const QString& caption) const;
    QAction* toolAction(const QString& caption) const;
    OptionsMenu* options() const { return optionsMenu; }
    PasswordWindow* passwordWindow() const;
    // The status bar's line about an administrator password not yet changed; empty when hidden.
    QString passwordStateText() const;
    // Looks at the administrator password again (on activation and the print queue's tick).
    void showPasswordState();

    // WindowHost
    bool canOpen(WindowId window) const override;
    void openWindow(WindowId window, int tab) override;
    void closeLockableWindows() override;
    void closeActiveWindow() override;
    void showFeatureCheck(const QString& code, const QString& title) override;
    void showProfit() override;
    void dataSwitched() override;

Q_SIGNALS:
    // The invoice sheet listens: show or hide its profit figures.
    void profitVisibilityChanged(bool visible);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void runCommand(const MenuCommand& command);
    // A document of the program's own in a window of its own; said when it is not installed.
    void showDocument(const QString& path, const QString& title);
    void choosePictureEntry(int entry);
    void openPasswordWindow(bool unlocked);
    void toolbarNew();
    void adopt(QWidget* widget, WindowId id, const WindowRegistry::Entry& entry);
    void bringForward(QMdiSubWindow* sub, const WindowRegistry::Entry& entry);
    void syncWindowFlags();
    void wireSheet(QMdiSubWindow* sub, InvoiceSheetHost* sheet);
    void sheetClosed(QMdiSubWindow* sub);
    // A window left by its "&Exit" hands the front back to the invoice sheet, unless the
    // program works on an old closing's data or a feature check is open.
    void sheetToFront();
    QList<QMdiSubWindow*> openWindows(WindowId id) const;
    void endSession();
    // Says in the status bar when the second place for copies has gone without one too long.
    void showCopyPlaceState();

    Session& session;
    WindowRegistry registry;
    WindowOpening opening;
    QMdiArea* area;
    QProgressBar* progress;
    // The session's progress while this window lives: long jobs (the data check) show on
    // the bar.
    std::unique_ptr<BarProgress> sessionProgress;
    std::unique_ptr<LockWaitDialog> lockWait;
    QPointer<QObject> manualCopy;
    QToolBar* tools = nullptr;
    OptionsMenu* optionsMenu = nullptr;
    SecurityMenu* securityMenu = nullptr;
    ColourMenu* colourMenu = nullptr;
    QHash<QString, QMenu*> menus;
    QHash<QString, QAction*> commandActions;
    QHash<QString, QAction*> toolActions;
    QHash<QMdiSubWindow*, WindowId> windows;
    QMdiSubWindow* passwordSubWindow = nullptr;
    QTimer* printQueueTimer = nullptr;       // serves the remote print queue
    RemotePrintServer* printQueue = nullptr; // says a failure once in the status bar
    QLabel* copyPlaceState = nullptr;        // the second place for copies, when away
    QTimer* copyPlaceTimer = nullptr;
    std::unique_ptr<InitialPasswordNotice> passwordNotice;
    QLabel* passwordState = nullptr; // the administrator password, while still the initial one
};
