#pragma once

#include "data/SettingsRow.h"

#include <array>

// The switches of the Security menu, in menu order. Each is kept in a settings row:
// "1" locked (or, for the main password, asked at start-up), anything else open.
enum class FeatureLock {
    MainPassword,
    StockAddition,
    StockView,
    StockChange,
    InvoiceView,
    DailySale,
    CashTransaction,
    CreditDebt,
    Ledger,
    BankTransaction,
    Addition,
    SaleReport,
    YearReport,
};

constexpr std::array<FeatureLock, 13> allFeatureLocks() {
    return {FeatureLock::MainPassword,    FeatureLock::StockAddition, FeatureLock::StockView,
            FeatureLock::StockChange,     FeatureLock::InvoiceView,   FeatureLock::DailySale,
            FeatureLock::CashTransaction, FeatureLock::CreditDebt,    FeatureLock::Ledger,
            FeatureLock::BankTransaction, FeatureLock::Addition,      FeatureLock::SaleReport,
            FeatureLock::YearReport};
}

// Settings row of a switch; the features' rows follow one another in menu order.
constexpr int featureLockRow(FeatureLock lock) {
    return lock == FeatureLock::MainPassword
               ? SettingsRow::MainPasswordLock
               : SettingsRow::StockAdditionLock + static_cast<int>(lock) -
                     static_cast<int>(FeatureLock::StockAddition);
}
static_assert(featureLockRow(FeatureLock::YearReport) == SettingsRow::YearReportLock);

// Caption of the switch's sub-menu.
constexpr const char* featureLockCaption(FeatureLock lock) {
    switch (lock) {
    case FeatureLock::MainPassword:
        return "Main Password";
    case FeatureLock::StockAddition:
        return "Stock Addition";
    case FeatureLock::StockView:
        return "Stock View";
    case FeatureLock::StockChange:
        return "Stock Change";
    case FeatureLock::InvoiceView:
        return "Invoice View";
    case FeatureLock::DailySale:
        return "Daily Sale";
    case FeatureLock::CashTransaction:
        return "Cash Transaction";
    case FeatureLock::CreditDebt:
        return "Credit Debt";
    case FeatureLock::Ledger:
        return "Ledger";
    case FeatureLock::BankTransaction:
        return "Bank Transaction";
    case FeatureLock::Addition:
        return "Addition";
    case FeatureLock::SaleReport:
        return "Sale Report";
    case FeatureLock::YearReport:
        return "Year Report";
    }
    return "";
}
