#pragma once

#include "maintenance/PrinterSettings.h"

#include <QList>
#include <QWidget>

class ArrowNumberBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Session;

// "Printer Settings": the controls of the printer settings; the rules are PrinterSettings'.
class PrinterSettingsWindow : public QWidget {
    Q_OBJECT
public:
    static QStringList modeCaptions();
    static QStringList styleCaptions();

    // `installed` are the system's printer names; without a runner lpoptions runs for real.
    PrinterSettingsWindow(Session& session, const QStringList& installed,
                          ProcessRunner* runner = nullptr, QWidget* parent = nullptr);

    QRadioButton* modeOption(int mode) const { return modes.value(mode); }
    QRadioButton* styleOption(int style) const { return styles.value(style); }
    QGroupBox* styleFrame() const { return frame; }
    ArrowNumberBox* endingHeight() const { return ending; }
    ArrowNumberBox* reverseFeed() const { return reverse; }
    QPlainTextEdit* endingNote() const { return note; }
    QListWidget* printers() const { return list; }
    QPushButton* setDefaultButton() const { return defaultButton; }
    QPushButton* saveButton() const { return save; }
    // Where this workstation's text printouts go: the kind and the device or queue name.
    QComboBox* textPortKind() const { return portKind; }
    QLineEdit* textPortTarget() const { return portTarget; }

Q_SIGNALS:
    // "Invoice Printing" changed here: the main window's check marks and "Page Size" items follow.
    void invoicePrintingChanged();

private:
    void build();
    void load(const QStringList& installed);
    void chooseMode(int mode);
    void applyModeRule();
    void saveValues();
    void setAsDefault();
    void applyPortRule();

    PrinterSettings settings;
    QList<QRadioButton*> modes;
    QList<QRadioButton*> styles;
    QGroupBox* frame = nullptr;
    ArrowNumberBox* ending = nullptr;
    ArrowNumberBox* reverse = nullptr;
    QPlainTextEdit* note = nullptr;
    QListWidget* list = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* save = nullptr;
    QPushButton* close = nullptr;
    QComboBox* portKind = nullptr;
    QLineEdit* portTarget = nullptr;
};
