#pragma once

#include "maintenance/DataSetting.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class Session;

// "Data Setting": the password box, the tables to keep, the values to clear, a statement box
// and "Make Changes"; the rules are DataSetting's, a typed statement TypedStatement's.
class DataSettingWindow : public QWidget {
    Q_OBJECT
public:
    explicit DataSettingWindow(Session& session, QWidget* parent = nullptr);

    QLineEdit* passwordBox() const { return password; }
    QGroupBox* tablesFrame() const { return tables; }
    QGroupBox* valuesFrame() const { return values; }
    QLineEdit* statementBox() const { return statement; }
    QPushButton* executeButton() const { return execute; }
    QPushButton* makeChangesButton() const { return makeChanges; }
    QPushButton* closeButton() const { return close; }
    // The box with `caption` ("Stock", "Delete the Customers balance", ...).
    QCheckBox* box(const QString& caption) const;

    // What the boxes say now.
    DataSetting::Choices choices() const;

Q_SIGNALS:
    // The reset was committed: an open invoice sheet shows the day's profit and its invoice
    // number again.
    void dataReset();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void enterPassword();
    void enterStatement();
    void executeStatement();
    void changeData();
    void allowChanges(bool allowed);

    Session& session;
    DataSetting logic;
    QLineEdit* password;
    QGroupBox* tables;
    QGroupBox* values;
    QLineEdit* statement;
    QPushButton* execute;
    QPushButton* makeChanges;
    QPushButton* close;
    QList<QCheckBox*> boxes;
};
