#pragma once

#include <QWidget>

class CodeListPage;
class CustomerPage;
class QTabWidget;
class Session;

// The addition card ("Addition Card"): companies, parties, areas and customers on four
// tabs, opening on the first. The pages hold the controls; CodeList and CustomerList decide.
class AdditionCardWindow : public QWidget {
    Q_OBJECT

public:
    explicit AdditionCardWindow(Session& session, QWidget* parent = nullptr);

private:
    void closeWindow();

    QTabWidget* tabs = nullptr;
    CodeListPage* companies = nullptr;
    CodeListPage* parties = nullptr;
    CodeListPage* areas = nullptr;
    CustomerPage* customers = nullptr;
};
