#pragma once

#include "invoicing/InvoiceView.h"

#include <QWidget>
#include <memory>

class InvoiceReports;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ReportOutput;
class Session;

// "Invoice Details": the controls of the invoice view. Keys go to InvoiceView; what it
// holds is shown again after each. "&Close" and F1 lead back to the invoice sheet.
class InvoiceViewWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 8;

    explicit InvoiceViewWindow(Session& session, QWidget* parent = nullptr);
    ~InvoiceViewWindow() override;

    InvoiceView& view() { return logic; }

Q_SIGNALS:
    // "&Close" or F1: the invoice sheet comes back to the front.
    void exitChosen();
    // A return was posted: the day's profit and local sale it left.
    void returnPosted(const InvoiceSaved& result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void applyColours();
    // Runs a command of the view; a file that cannot be read is said, not thrown.
    void run(const std::function<void()>& command);
    void refresh();
    bool numberKey(int key);
    bool rowKey(const QKeyEvent& event);
    // The cursor back in the number box: the number selected, or `typed` in its place.
    void toNumber(const QString& typed);
    void reprint();
    void printBalance();
    void exit();

    Session& session;
    InvoiceView logic;
    std::unique_ptr<ReportOutput> reportOutput;
    std::unique_ptr<InvoiceReports> reports;
    QLineEdit* account = nullptr;
    QLineEdit* customer = nullptr;
    QLineEdit* addressBox = nullptr;
    QLineEdit* dateBox = nullptr;
    QLineEdit* numberBox = nullptr;
    QLabel* numberLabel = nullptr;
    QTableWidget* rows = nullptr;
    QLabel* lineCount = nullptr;
    QLabel* grossLabel = nullptr;
    QLabel* discountLabel = nullptr;
    QLabel* netLabel = nullptr;
    QLabel* profitLabel = nullptr;
    QLabel* itemLabel = nullptr;
    QLineEdit* fromBox = nullptr;
    QLineEdit* toBox = nullptr;
    QPushButton* balanceButton = nullptr;
    QPushButton* closeButton = nullptr;
};
