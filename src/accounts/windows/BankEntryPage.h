#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// One movement tab of the bank statement ("&Deposites" or "&With drawal"): the entry line
// No, Details, Amount and "&Save", the date line and the grid of the bank's movements of
// that kind. It holds the controls only; the window wires them to the logic.
class BankEntryPage : public QWidget {
    Q_OBJECT

public:
    BankEntryPage(const QString& prefix, QWidget* parent = nullptr);

    QLineEdit* number = nullptr;
    QLineEdit* details = nullptr;
    QLineEdit* amount = nullptr;
    QPushButton* save = nullptr;
    QLabel* dated = nullptr;
    QTableWidget* grid = nullptr;
};
