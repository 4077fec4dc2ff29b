/*
 * Builds the printer settings window and moves values between its controls and a PrinterSettings
 * object, which holds the rules and the stored values. The constructor builds the widgets first,
 * then loads. Loading fills the printer list, checks the saved mode and style buttons, sets the
 * numbers, the note and the text port, and then applies the mode and port rules so the enabled
 * state matches what was loaded. Clicking a mode hands it to PrinterSettings at once and emits
 * invoicePrintingChanged. The other values are written only by Save, and Set as Default acts on
 * the list's current printer.
 */
#include "maintenance/windows/PrinterSettingsWindow.h"

#include "widgets/ArrowNumberBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// A caption's position in this list is its mode number: build passes that index to chooseMode, and
// load finds the button by the saved mode, so reordering the captions changes what each saved
// number means.
QStringList PrinterSettingsWindow::modeCaptions() {
    return {"Use Direct Printer", "Use Report View", "Full Page Invoice", "Thermal Printer"};
}

// Each caption's position is the style number that load checks and saveValues stores; the digits
// at the start of the text are only shown.
QStringList PrinterSettingsWindow::styleCaptions() {
    return {"0     Small Size Font (SNo, Code,  Name, Qty, Bon,  Batch,  Trade,  Gross,  Disc,  "
            "Stax, Net Amount)",
            "1    Half Paper Invoice (Small Fonts)",
            "2    Large Size with horizontal Lines-----------",
            "3  Smal Fonts Stylish",
            "4   Style 5 (For Laser Printer)",
            "5    Small  Fonts Thermal Printer",
            "6   Large size Font (For Net work, Panasonic), Install the Epson FX-870 Printer "
            "Driver for all"};
}

PrinterSettingsWindow::PrinterSettingsWindow(Session& session, const QStringList& installed,
                                             ProcessRunner* runner, QWidget* parent)
    : QWidget(parent), settings(session, runner) {
    setObjectName("PrinterSettingsWindow");
    setWindowTitle(PrinterSettings::title());
    // build must come before load, because load writes into the widgets that build creates.
    build();
    load(installed);
}

void PrinterSettingsWindow::build() {
    // This workstation's text printer: the spool file, a device or a printer queue.
    auto* portBox = new QGroupBox("Text Printer of this Computer", this);
    auto* portLayout = new QHBoxLayout(portBox);
    portKind = new QComboBox(portBox);
    // The item order has to follow PrinterPortSetting::Kind, because load and saveValues cast
    // directly between the combo index and that enum.
    portKind->addItems({"Print to a File", "Printer Device", "Printer Queue (raw)"});
    portTarget = new QLineEdit(portBox);
    portTarget->setPlaceholderText("/dev/usb/lp0 or the queue name");
    portLayout->addWidget(portKind);
    portLayout->addWidget(portTarget, 1);

    auto* modeBox = new QGroupBox(this);
    auto* modeLayout = new QHBoxLayout(modeBox);
    const QStringList modeTexts = modeCaptions();
    for (int i = 0; i < modeTexts.size(); ++i) {
        auto* option = new QRadioButton(modeTexts[i], modeBox);
        modeLayout->addWidget(option);
        modes << option;
        // i is captured by value, so each button passes its own mode number. clicked comes only
        // from the user, not from setChecked, so load checking a mode does not call chooseMode or
        // emit the signal.
        connect(option, &QRadioButton::clicked, this, [this, i] { chooseMode(i); });
    }

    frame = new QGroupBox("Select a Printing Style Case Please", this);
    auto* styleLayout = new QVBoxLayout(frame);
    for (const QString& caption : styleCaptions()) {
        auto* option = new QRadioButton(caption, frame);
        styleLayout->addWidget(option);
        styles << option;
    }

    // The spin ranges come from PrinterSettings' limits, so a value outside them cannot be entered
    // here.
    ending = new ArrowNumberBox(0, PrinterSettings::MaxEndingHeight, this);
    reverse = new ArrowNumberBox(0, PrinterSettings::MaxReverseFeed, this);
    note = new QPlainTextEdit(this);
    list = new QListWidget(this);
    defaultButton = new QPushButton("Set as Default", this);
    // It stays off until a printer in the list is clicked; the row that load selects does not turn
    // it on.
    defaultButton->setEnabled(false);
    save = new QPushButton("&Save", this);
    close = new QPushButton("&Close", this);

    auto* values = new QGridLayout;
    values->addWidget(new QLabel("Ending Height", this), 0, 0);
    values->addWidget(ending, 0, 1);
    values->addWidget(new QLabel("Reverse Paper Feed", this), 1, 0);
    values->addWidget(reverse, 1, 1);
    values->addWidget(new QLabel("Ending Note for Thermal Printer", this), 2, 0);
    values->addWidget(note, 3, 0, 1, 2);

    auto* printerColumn = new QVBoxLayout;
    printerColumn->addWidget(new QLabel("Printers List", this));
    printerColumn->addWidget(list);
    printerColumn->addWidget(defaultButton);

    auto* middle = new QHBoxLayout;
    middle->addLayout(values, 1);
    middle->addLayout(printerColumn, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeBox);
    layout->addWidget(portBox);
    layout->addWidget(frame);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    connect(list, &QListWidget::itemClicked, this, [this] { defaultButton->setEnabled(true); });
    connect(portKind, &QComboBox::currentIndexChanged, this, &PrinterSettingsWindow::applyPortRule);
    connect(defaultButton, &QPushButton::clicked, this, &PrinterSettingsWindow::setAsDefault);
    connect(save, &QPushButton::clicked, this, &PrinterSettingsWindow::saveValues);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void PrinterSettingsWindow::load(const QStringList& installed) {
    const QStringList listed = PrinterSettings::printerList(installed);
    list->addItems(listed);
    const PrinterSettings::Values values = settings.load();
    // QList::value gives nullptr for an index with no button, so a saved style or mode outside the
    // captions leaves every button unchecked instead of failing; for example, style 7 with seven
    // captions (0 to 6).
    if (QRadioButton* style = styles.value(values.style))
        style->setChecked(true);
    ending->setValue(values.endingHeight);
    // selectedPrinter turns the saved printer name into a row of the listed names.
    list->setCurrentRow(PrinterSettings::selectedPrinter(listed, values.printer));
    if (QRadioButton* mode = modes.value(values.mode))
        mode->setChecked(true);
    reverse->setValue(values.reverseFeed);
    note->setPlainText(values.note);
    portKind->setCurrentIndex(static_cast<int>(values.textPort.kind));
    portTarget->setText(values.textPort.target);
    // The rules are applied by hand after the values are set: setChecked does not emit clicked,
    // and setCurrentIndex emits nothing when the index is already the loaded one, so neither rule
    // would otherwise run.
    applyModeRule();
    applyPortRule();
}

void PrinterSettingsWindow::applyPortRule() {
    // Only the spool file needs no target; the device and queue kinds keep the name field
    // editable.
    portTarget->setEnabled(portKind->currentIndex() !=
                           static_cast<int>(PrinterPortSetting::Kind::SpoolFile));
}

// The mode is handed to PrinterSettings at once, unlike the values that wait for Save.
void PrinterSettingsWindow::chooseMode(int mode) {
    settings.chooseMode(mode);
    applyModeRule();
    Q_EMIT invoicePrintingChanged();
}

void PrinterSettingsWindow::applyModeRule() {
    // NoMode stays when no button is checked, for example when the saved mode had no button;
    // PrinterSettings::styleEnabled then decides for that case.
    int checked = PrinterSettings::NoMode;
    for (int i = 0; i < modes.size(); ++i) {
        if (modes[i]->isChecked())
            checked = i;
    }
    // The frame, each style button and the ending height are switched together from the one
    // answer.
    const bool enabled = PrinterSettings::styleEnabled(checked);
    frame->setEnabled(enabled);
    for (QRadioButton* style : styles)
        style->setEnabled(enabled);
    ending->setEnabled(enabled);
}

void PrinterSettingsWindow::saveValues() {
    // Mode and printer are not read from the controls here; they go through chooseMode and
    // setAsDefault. style keeps its default when no style button is checked.
    PrinterSettings::Values values;
    for (int i = 0; i < styles.size(); ++i) {
        if (styles[i]->isChecked())
            values.style = i;
    }
    values.endingHeight = ending->value();
    values.reverseFeed = reverse->value();
    values.note = note->toPlainText();
    values.textPort.kind = static_cast<PrinterPortSetting::Kind>(portKind->currentIndex());
    // Trimmed, so spaces typed around a device path or queue name are not stored.
    values.textPort.target = portTarget->text().trimmed();
    settings.save(values);
}

void PrinterSettingsWindow::setAsDefault() {
    // currentItem is null when the list is empty or nothing is current; in that case nothing is
    // set.
    if (QListWidgetItem* item = list->currentItem())
        settings.setDefault(item->text());
}
