#pragma once

#include "base/Progress.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class Session;

// "Data base Changes": the maintenance commands on the shop's tables. The commands are
// DatabaseUpgrades', DataTest's, ItemNameCase's, BonusShift's, DuplicateCodes',
// ItemCodeArrangement's, FoxProTransfer's, DbfImport's and TypedStatement's; the window holds the
// controls, shows the busy pointer while one runs and forwards keys.
class DatabaseChangesWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int WindowFlag = 3;

    explicit DatabaseChangesWindow(Session& session, QWidget* parent = nullptr);
    ~DatabaseChangesWindow() override;

    QLineEdit* statementBox() const { return statement; }
    QPushButton* executeButton() const { return execute; }
    QCheckBox* trackAllBox() const { return trackAll; }
    QProgressBar* progressBar() const { return bar; }
    QComboBox* dataNameChoice() const { return dataName; }
    QListWidget* resultList() const { return results; }
    QCheckBox* tableBox(const QString& table) const;

    // "Import .dbf files...": the folder's tables into the data file, for the transfer.
    void importFolder(const QString& folder);

    // "&Exit".
    void exit();

Q_SIGNALS:
    void exitChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* addButton(const QString& caption, const std::function<void()>& command);
    // Runs a command under the busy pointer, its progress on the window's bar.
    void busy(const std::function<void()>& command);
    void executeStatement();
    void removeDuplicates();
    void transferData();
    void chooseImportFolder();

    Session& session;
    QLineEdit* statement;
    QPushButton* execute;
    QCheckBox* trackAll;
    QComboBox* dataName;
    QListWidget* results;
    QProgressBar* bar;
    std::unique_ptr<Progress> barProgress;
};
