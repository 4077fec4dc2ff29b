#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Session;

// The company information window: the heading lines and the invoice end note.
// CompanyInformation reads and stores them; this window holds the boxes and the keys.
class CompanyInformationWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 14;
    // The main window takes this title once the window has opened, for the rest of the
    // session.
    static constexpr const char* MainWindowTitle = "RUVIVIR IRIZUVAV";

    explicit CompanyInformationWindow(Session& session, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void save();
    void closeWindow();
    void limitEndNote();
    bool moveFrom(QObject* box, int key);

    Session& session;
    // Name, company, address, telephone: the order Enter, Up and Down move in.
    std::array<QLineEdit*, 4> headingBoxes{};
    QCheckBox* printEndNote = nullptr;
    QPlainTextEdit* endNote = nullptr;
    QPushButton* saveButton = nullptr;
};
