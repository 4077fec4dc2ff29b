#pragma once

// The numbered rows of `info` that the program reads or writes, named for what they hold.
// The numbers are the stored layout: data files already written rely on them, so they never
// change. Rows not named here keep their defaults only (InfoDefaults). A switch of the
// "O&ptions" menu is read and written through OptionSwitches, a Security menu lock through
// FeatureLocks; their rows are named here so that every number is in one place.
namespace SettingsRow {

// The shop
inline constexpr int CompanyName = 1;
inline constexpr int ProprietorName = 14;
inline constexpr int ShopAddress = 15;
inline constexpr int ShopTelephone = 16;

// The working day
inline constexpr int WorkingDay = 2;    // day key of the day the profit counts for
inline constexpr int DayProfit = 3;     // today's profit, a two-decimal text
inline constexpr int StartedDay = 6;    // day key of the last day started
inline constexpr int MonthChecked = 17; // date of the last month's year-report check
inline constexpr int SessionCount = 48; // workstations running on the file

// Second texts (`Valu2`) of two rows: whether the invoice end note prints ("1"), and the note
inline constexpr int EndNoteOn = CompanyName;
inline constexpr int EndNote = WorkingDay;

// Passwords, the password window and the screen saver
inline constexpr int AdministratorPassword = 50;
inline constexpr int PasswordPicture = 13; // path of the password window's background
inline constexpr int ScreenSaverSeconds = 12;

// Printing
inline constexpr int PrinterFontSize = 10;
inline constexpr int PrinterFontName = 34;
inline constexpr int LineHeightTwips = 35;
inline constexpr int PrintStyle = 37;   // the text style of direct printing
inline constexpr int EndingHeight = 39; // empty lines after a text invoice
inline constexpr int PrinterName = 40;
inline constexpr int ReverseFeedLines = 62;
inline constexpr int ThermalEndingNote = 80;

// Colours (red + 256 * green + 65536 * blue), by window
inline constexpr int InvoiceFormBackground = 11;
inline constexpr int InvoiceSheetBackground = 18;
inline constexpr int InvoiceSheetText = 19;
inline constexpr int InvoiceSheetLines = 20;
inline constexpr int StockEntryBackground = 21;
inline constexpr int StockEntrySheetBackground = 22;
inline constexpr int StockEntrySheetText = 23;
inline constexpr int StockEntrySheetLines = 24;
inline constexpr int InvoiceViewBackground = 25;
inline constexpr int InvoiceViewSheetBackground = 26;
inline constexpr int InvoiceViewSheetText = 27;
inline constexpr int InvoiceViewSheetLines = 28;
inline constexpr int StockCardBackground = 29;
inline constexpr int StockCardSheetBackground = 30;
inline constexpr int StockCardSheetText = 31;
inline constexpr int StockCardSheetLines = 32;

// The option switches (OptionSwitches), each named as its menu
inline constexpr int DoubleEntries = 5;
inline constexpr int InvoiceHeadings = 7;
inline constexpr int DailyProfit = 8;
inline constexpr int NegativeStock = 9;
inline constexpr int ScreenHeadings = 36;
inline constexpr int Warranty = 41;
inline constexpr int PreviousRef = 49;
inline constexpr int InvoicePrinting = 51;
inline constexpr int StockAdditionForm = 56;
inline constexpr int BonusTransaction = 58;
inline constexpr int DataCheckingAndBackup = 59;
inline constexpr int PageSize = 60;
inline constexpr int DiscountOnInvoice = 61;
inline constexpr int AccountsInvoiceSale = 63;
inline constexpr int DiscountPrint = 76;

// The Security menu's locks ("1" locked), the features' in menu order
inline constexpr int MainPasswordLock = 4;
inline constexpr int StockAdditionLock = 64;
inline constexpr int StockViewLock = 65;
inline constexpr int StockChangeLock = 66;
inline constexpr int InvoiceViewLock = 67;
inline constexpr int DailySaleLock = 68;
inline constexpr int CashTransactionLock = 69;
inline constexpr int CreditDebtLock = 70;
inline constexpr int LedgerLock = 71;
inline constexpr int BankTransactionLock = 72;
inline constexpr int AdditionLock = 73;
inline constexpr int SaleReportLock = 74;
inline constexpr int YearReportLock = 75;

} // namespace SettingsRow
