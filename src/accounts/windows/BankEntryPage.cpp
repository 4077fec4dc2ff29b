/*
 * Builds one movement tab: the entry row of number, details, amount and Save, the date label, a
 * caption and the movement grid. The number box is read-only and takes digits only, details hold
 * at most 200 characters, and the amount box takes checked numbers. Every control is named with
 * the given prefix, so the deposit and withdrawal tabs' controls can be told apart by name. The
 * grid selects whole rows and takes the spare height.
 */
#include "accounts/windows/BankEntryPage.h"

#include "base/KeyFilters.h"
#include "widgets/KeyFilterEdit.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

BankEntryPage::BankEntryPage(const QString& prefix, QWidget* parent) : QWidget(parent) {
    number = new QLineEdit(this);
    number->setObjectName(prefix + "Number");
    number->setReadOnly(true);
    number->setToolTip("Double-click to type the number of a movement to correct");
    KeyFilterEdit::install(number, KeyFilters::digitsOnly);
    details = new QLineEdit(this);
    details->setObjectName(prefix + "Details");
    details->setMaxLength(200);
    amount = new QLineEdit(this);
    amount->setObjectName(prefix + "Amount");
    amount->setAlignment(Qt::AlignRight);
    KeyFilterEdit::install(amount, KeyFilters::checkedNumber);
    save = new QPushButton("&Save", this);
    save->setObjectName(prefix + "Save");
    dated = new QLabel(this);
    dated->setObjectName(prefix + "Dated");

    auto* entry = new QGridLayout;
    auto* headings = new QLabel(
        "Number        Details                                                   Amount", this);
    entry->addWidget(headings, 0, 0, 1, 3);
    entry->addWidget(number, 1, 0);
    entry->addWidget(details, 1, 1);
    entry->addWidget(amount, 1, 2);
    entry->addWidget(save, 1, 3);
    entry->setColumnStretch(1, 1);
    // The number box is sized to ten digits and the amount box to "99,999,999.00", each plus 12
    // pixels for the frame and margins.
    number->setFixedWidth(number->fontMetrics().horizontalAdvance("0000000000") + 12);
    amount->setFixedWidth(amount->fontMetrics().horizontalAdvance("99,999,999.00") + 12);

    grid = new QTableWidget(this);
    grid->setObjectName(prefix + "Grid");
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(dated);
    layout->addWidget(new QLabel("Accounts Details", this));
    layout->addWidget(grid, 1);
}
