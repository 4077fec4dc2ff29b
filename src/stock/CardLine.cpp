/*
 * Reads one cell of a card line as a number through TypedNumber.
 */
#include "stock/CardLine.h"

#include "base/TypedNumber.h"

double CardLine::number(CardCell cell) const {
    return TypedNumber::valueOf((*this)[cell]);
}
