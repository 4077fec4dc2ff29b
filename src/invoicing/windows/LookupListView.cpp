/*
 * Shows a LookupList as a framed panel: a monospace heading over eight fixed grid rows, each with
 * code, name, cost, sale, stock and company widgets. display() writes the rows starting at the
 * list's top into the widgets, hides rows past the visible count and the price boxes outside item
 * mode, sizes the frame from the list's height in twips and raises it; a list that is not open
 * just hides the frame. box() hands out one row's line edits so callers can move the cursor into
 * them.
 */
#include "invoicing/windows/LookupListView.h"

#include "invoicing/LookupList.h"
#include "widgets/WidgetLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Turns the list's height in twips into pixels: 3000 twips add 200 pixels.
constexpr int TwipsPerPixel = 15;

QLineEdit* listBox(QWidget* parent, const QString& name, bool editable) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Code and stock boxes are created read-only; cost and sale are editable.
    edit->setReadOnly(!editable);
    return edit;
}

} // namespace

LookupListView::LookupListView(QWidget* parent) : QFrame(parent) {
    setObjectName("lookupList");
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    heading = new QLabel(this);
    heading->setObjectName("lookupHeading");
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    heading->setFont(fixed);
    // The heading is as long as the shop has always had it; it does not widen the sheet.
    heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // All eight rows are created once here and reused by every display().
    for (int i = 0; i < int(rows.size()); ++i) {
        const QString n = QString::number(i);
        Row& row = rows[size_t(i)];
        row.code = listBox(this, "listCode" + n, false);
        row.name = new QLabel(this);
        row.name->setObjectName("listName" + n);
        row.cost = listBox(this, "listCost" + n, true);
        row.sale = listBox(this, "listSale" + n, true);
        row.stock = listBox(this, "listStock" + n, false);
        row.company = new QLabel(this);
        row.company->setObjectName("listCompany" + n);
        grid->addWidget(row.code, i, 0);
        grid->addWidget(row.name, i, 1);
        grid->addWidget(row.cost, i, 2);
        grid->addWidget(row.sale, i, 3);
        grid->addWidget(row.stock, i, 4);
        grid->addWidget(row.company, i, 5);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(grid);
    layout->addStretch();
    hide();
}

void LookupListView::display(const LookupList& list) {
    if (!list.isOpen()) {
        hide();
        return;
    }
    heading->setText(list.heading());
    const bool items = list.mode() == LookupList::Mode::Items;
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row& row = rows[size_t(i)];
        const bool shown = i < list.visibleCount();
        // Every row gets its texts written, shown or not; only visibility differs between them.
        const LookupList::RowTexts texts = list.rowTexts(list.top() + i);
        WidgetLook::setTextIfChanged(row.code, texts.code);
        row.name->setText(texts.name);
        WidgetLook::setTextIfChanged(row.cost, texts.cost);
        WidgetLook::setTextIfChanged(row.sale, texts.sale);
        WidgetLook::setTextIfChanged(row.stock, texts.stock);
        row.company->setText(texts.company);
        row.code->setVisible(shown);
        row.name->setVisible(shown);
        row.company->setVisible(shown);
        // Cost, sale and stock boxes appear only in item mode, so a customer list shows code, name
        // and company.
        for (QLineEdit* price : {row.cost, row.sale, row.stock})
            price->setVisible(shown && items);
    }
    // Heading height plus the list height in pixels plus 12: a 20-pixel heading and 2400 twips
    // give 20 + 160 + 12 = 192.
    setFixedHeight(heading->sizeHint().height() + list.heightTwips() / TwipsPerPixel + 12);
    QFrame::show();
    raise();
}

QLineEdit* LookupListView::box(SheetBox which, int row) const {
    // An out-of-range row gives nullptr, and so does any SheetBox other than the four list
    // columns; callers must check the result.
    if (row < 0 || row >= int(rows.size()))
        return nullptr;
    const Row& at = rows[size_t(row)];
    switch (which) {
    case SheetBox::ListCode:
        return at.code;
    case SheetBox::ListCost:
        return at.cost;
    case SheetBox::ListSale:
        return at.sale;
    case SheetBox::ListStock:
        return at.stock;
    default:
        return nullptr;
    }
}
