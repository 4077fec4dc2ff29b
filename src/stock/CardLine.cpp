#include "stock/CardLine.h"

#include "invoicing/TypedNumber.h"

double CardLine::number(CardCell cell) const {
    return TypedNumber::valueOf((*this)[cell]);
}
