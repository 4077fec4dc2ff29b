#pragma once

#include <QtGlobal>

// The size of a sample shop and the seed that makes it; one seed always makes one shop.
struct SampleShopOptions {
    int items = 2000;
    int customers = 300;
    int parties = 40;
    int days = 365;
    quint32 seed = 20240509;
};
