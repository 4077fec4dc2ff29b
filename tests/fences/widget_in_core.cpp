// Compiled against an area's core only: the build must refuse it, as a core has no widgets.
#include "invoicing/InvoiceSheet.h"

#include <QWidget>

QWidget* made() {
    return new QWidget;
}
