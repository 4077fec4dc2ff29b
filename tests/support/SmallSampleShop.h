#pragma once

#include "sample/SampleShopOptions.h"

// A sample shop small enough for a test to make in a moment, with every kind of row.
inline SampleShopOptions smallSampleShop() {
    SampleShopOptions options;
    options.items = 40;
    options.customers = 12;
    options.parties = 4;
    options.days = 20;
    return options;
}
