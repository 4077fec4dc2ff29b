#pragma once

#include <QDir>
#include <QStringList>
#include <memory>

class GuideShop;
class MainWindow;
class QWidget;

// Works the program's real windows as a shop keeper does, through its menus and keys, over
// the guide's sample shop inside the main window at 1366x768, and saves a picture at each step
// the user guide shows. Any step that does not come out as the guide tells it stops the tour.
class GuideTour {
public:
    GuideTour(GuideShop& shop, const QDir& pictures);
    ~GuideTour();

    void run();
    // The picture files made, in the order of the tour.
    const QStringList& made() const { return files; }

private:
    void firstStart();
    void counterSale();
    void accountSale();
    void returnInvoice();
    void invoiceView();
    void purchase();
    void dailyReport();
    void dailySaleSummary();
    void statements();
    void closing();
    void printerSettings();
    void invoicePrinting();

    void openCommand(const QString& caption);
    void openTool(const QString& caption);
    // Closes every window of the work area, as "&Exit" would.
    void closeWindows();
    void picture(const QString& name);
    template <typename Window> Window& waitForWindow();
    QWidget& sheetBox(const QString& name);
    int invoiceCount() const;

    GuideShop& shop;
    QDir pictures;
    std::unique_ptr<MainWindow> main;
    QStringList files;
    QStringList itemCodes;
};
