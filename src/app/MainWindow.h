#pragma once

#include <QMainWindow>

class QMdiArea;
class Session;

// The program's frame: a grey multiple-document area that every window opens in.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* workspace() const { return area; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void endSession();

    Session& session;
    QMdiArea* area;
};
