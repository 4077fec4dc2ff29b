#include "data/DataFileTables.h"

namespace {

// Declared types pick SQLite's column affinity: whole numbers and yes/no flags INTEGER,
// money and other fractions REAL (read back as double), texts TEXT. DATE has NUMERIC
// affinity, which keeps ISO date texts ("2024-05-09", "2024-05-09 10:15:00") as text.
// stock.Pack and AccDet.LOC come with no kind beyond the upgrades' "number": NUMERIC keeps
// whole values whole and fractions as fractions.

// The layout's column order; the columns that older files gained through the upgrades
// sit where the layout lists them.
constexpr const char* ChangedStockColumns =
    "sn INTEGER, code TEXT, Name TEXT, Batch TEXT, EXP_Date DATE, TP TEXT, Retail REAL, "
    "stax REAL, Disc TEXT, per REAL, Stock TEXT, Bon TEXT, strp INTEGER, UNT INTEGER, "
    "Net TEXT, Party INTEGER, cmp INTEGER, compN TEXT";

constexpr const char* LastInvoiceColumns =
    "sn INTEGER, Accno INTEGER, code TEXT, Name TEXT, Stock INTEGER, stp REAL, Net REAL, "
    "Disc REAL, stax REAL, Retail REAL, PerP REAL, Profit REAL, Batch TEXT(20), compN TEXT";

} // namespace

std::span<const DataFileTables::Table> DataFileTables::tables() {
    static constexpr Table list[] = {
        // Settings
        {"info", "Nbr INTEGER, valu TEXT, Valu2 TEXT(250)"},
        // Master data
        {"customer", "accno INTEGER, Name TEXT, Address TEXT, City TEXT, Balance REAL, "
                     "Terr INTEGER, BCat INTEGER, BcatName TEXT(20)"},
        {"Company", "SNO INTEGER, Name TEXT"},
        {"topay", "accno INTEGER, Name TEXT, Amt REAL"},
        {"Terr", "sno INTEGER, Area TEXT"},
        {"Salesman", "SID INTEGER, Name TEXT, Address TEXT"},
        {"Bank", "sno INTEGER, Name TEXT, Accno TEXT"},
        {"Formula", "NUM INTEGER, Formula TEXT"},
        {"TPD", "Name TEXT, Address TEXT, Office TEXT, Res TEXT, Mob TEXT"},
        {"Doctor", "DSNo INTEGER, Name TEXT"},
        // Stock. `opstrp` holds the opening loose units beside the opening packs, so that a
        // closing carries an item's loose units into the recount's start.
        {"stock", "Itemcode TEXT, itemname TEXT, TradePrice REAL, Retail REAL, stp REAL, "
                  "perpr REAL, stax REAL, Stock INTEGER, strp INTEGER, UNT INTEGER, "
                  "UNTSale INTEGER, Pack NUMERIC, cmp INTEGER, Disc REAL, cdisc REAL, bonp REAL, "
                  "Fdisc REAL, Batch TEXT, EXP_Date DATE, Loc TEXT(25), MinQty INTEGER, "
                  "form INTEGER, Grop TEXT, opstock INTEGER, bonus INTEGER, opbonus INTEGER, "
                  "Track INTEGER, opstrp INTEGER"},
        {"StCard", "Nbr INTEGER, sno INTEGER, dat DATE, Party INTEGER, Name TEXT, Itemcode TEXT, "
                   "itemname TEXT, Batch TEXT, EXP_Date DATE, TP REAL, Retail REAL, stax REAL, "
                   "Disc REAL, cdisc REAL, Stock INTEGER, strp INTEGER, UNT INTEGER, "
                   "Bonus INTEGER, Total REAL, per REAL, cmp INTEGER"},
        {"Expiry", "Itemcode TEXT, Batch TEXT, Exp_Date DATE, Qty INTEGER, exp TEXT(12), "
                   "ABC DATE, STRP INTEGER"},
        // What each batch of an item holds now, in units; its rows add up to the item's packs and
        // loose units. Kept by every posting that moves stock.
        {"StockBatch", "Itemcode TEXT, Batch TEXT, Exp_Date DATE, Units INTEGER"},
        // The units an invoice line took from each batch, less what came back, so a return
        // and an amendment put them back where they came from.
        {"BatchTake", "invno INTEGER, Nbr INTEGER, Itemcode TEXT, Batch TEXT, Exp_Date DATE, "
                      "Units INTEGER"},
        {"ChngStock", ChangedStockColumns},
        {"chngstock2", ChangedStockColumns},
        {"Chngstock3", ChangedStockColumns},
        {"StockReturn", "Nbr INTEGER, sno INTEGER, dat DATE, Party INTEGER, Name TEXT, "
                        "Itemcode TEXT, itemname TEXT, Batch TEXT, TP REAL, Retail REAL, "
                        "stax REAL, Disc REAL, cdisc REAL, Stock INTEGER, strp INTEGER, "
                        "UNT INTEGER, Bonus INTEGER, Total REAL, per REAL, cmp INTEGER"},
        {"YesterDay", "itemcode TEXT, itemname TEXT, stock INTEGER, retail REAL, stp REAL, "
                      "perpr REAL, stax REAL, disc REAL, tradeprice REAL, cmp INTEGER"},
        // Print buffer: amounts are kept as the texts printed; Bonus is empty when 0.
        {"PrintInv", "sno INTEGER, Itemcode TEXT, itemname TEXT, Batch TEXT, Stock INTEGER, "
                     "Bonus TEXT, TP TEXT, Retail TEXT, Disc TEXT, stax TEXT, Gross TEXT, "
                     "DiscValue TEXT, staxvalue TEXT, Net TEXT, bonsig TEXT, discsig TEXT, "
                     "compN TEXT"},
        {"Summary", "part1 TEXT, N1 INTEGER, Part2 TEXT, N2 INTEGER, Part3 TEXT, n3 INTEGER"},
        // Sales
        {"invpar", "invno INTEGER, dat DATE, srl TEXT, Frm INTEGER, Accno INTEGER, Name TEXT, "
                   "Address TEXT, City TEXT, d4 REAL, d5 REAL, DSC REAL, BillTot REAL, "
                   "Rec REAL, Sid INTEGER, compN TEXT, Terr INTEGER, BCat INTEGER"},
        {"invoice", "invno INTEGER, Nbr INTEGER, Itemcode TEXT, itemname TEXT, Qty INTEGER, "
                    "Ret INTEGER, TradePrice REAL, Retail REAL, Disc REAL, stax REAL, Net REAL, "
                    "Profit REAL, per REAL, sepd REAL, totsal REAL, totprof REAL, Bonus INTEGER, "
                    "BonRet INTEGER, Batch TEXT(20), cmp INTEGER"},
        {"Return", "invno INTEGER, dat DATE, Accno INTEGER, Name TEXT, Itemcode TEXT, "
                   "itemname TEXT, Qty INTEGER, Amount REAL, Prof REAL, sepd REAL"},
        {"LastInv", LastInvoiceColumns},
        {"Lastinv2", LastInvoiceColumns},
        {"Lastinv3", LastInvoiceColumns},
        {"SaleTrack", "itemcode TEXT, accno INTEGER, dat DATE, TP REAL, Disc REAL"},
        {"PerOrder", "Itemcode TEXT, ItemName TEXT, Qty INTEGER, Per INTEGER"},
        {"salemansale", "sid INTEGER, dat DATE, Sal REAL, Total REAL"},
        {"PrintInv3", "itemcode TEXT, itemname TEXT, stock INTEGER, bonus REAL, net TEXT"},
        // The one engine-numbered key; AUTOINCREMENT so a number is never handed out twice,
        // even after the last rows are deleted.
        {"NWLog", "SNO INTEGER PRIMARY KEY AUTOINCREMENT, InvNo INTEGER, compN TEXT(30)"},
        {"RemPrint", "Sno INTEGER, LC INTEGER, NBR INTEGER, CRT TEXT(250), USR TEXT(50), "
                     "TKN TEXT(50), TKT TEXT(19)"},
        {"DNumber", "DSNo INTEGER, Nbr INTEGER, dat DATE, Name TEXT, Amount REAL, Issue INTEGER"},
        // Accounts
        {"AccDet", "accno INTEGER, nbr INTEGER, Dat DATE, Detail TEXT, Curramt REAL, Credit REAL, "
                   "Debit REAL, Bal REAL, invno INTEGER, LOC NUMERIC"},
        {"custNet", "Accno INTEGER, Dat DATE, Op REAL, Sale REAL, Return REAL, Cash REAL, "
                    "Loan REAL, Net REAL"},
        {"Cash", "invno INTEGER, Accno INTEGER, Name TEXT, dat DATE, Amount REAL"},
        {"Loan", "Accno INTEGER, Name TEXT, dat DATE, Amount REAL"},
        {"PartyDet", "accno INTEGER, sno INTEGER, Nbr INTEGER, Dat DATE, Detail TEXT, "
                     "Curramt REAL, Debit REAL, credit REAL, Bal REAL"},
        {"PartyNet", "Accno INTEGER, dat DATE, Op REAL, Amount REAL"},
        {"CashPaid", "cardno INTEGER, Accno INTEGER, Name TEXT, dat DATE, Amount REAL"},
        {"PartyLoan", "Accno INTEGER, Name TEXT, dat DATE, Amount REAL"},
        {"CashinHand", "SNO INTEGER, Loc INTEGER, Detail TEXT, Inv_Card INTEGER, dat DATE, "
                       "INC REAL, Out REAL, Bal REAL"},
        {"exp", "SNo INTEGER, Code INTEGER, Expression TEXT, Detail TEXT, dat DATE, Amount REAL"},
        {"Assets", "Code TEXT, Detail TEXT, Amount REAL"},
        {"Liab", "Code TEXT, Detail TEXT, Amount REAL"},
        {"BStat", "nbr INTEGER, BSNo INTEGER, dat DATE, Detail TEXT, Amount REAL, w_D TEXT, "
                  "Bal REAL"},
        {"YearRep", "Yr INTEGER, mont INTEGER, Sale REAL, Profit REAL, csale REAL, "
                    "cprofit REAL, Assets REAL, Liab REAL, Exp REAL"},
        {"Closing", "sno INTEGER, DatStart DATE, DatEnd DATE, Days INTEGER, Address TEXT, "
                    "Sale REAL, Profit REAL, Stock INTEGER, Customer INTEGER, Company INTEGER, "
                    "Exp REAL, Assets REAL, Liab REAL, Invoices INTEGER"},
        // Tables that older files gain through the upgrades; made here so those upgrades
        // find them complete.
        {"SaleSummary", "SNO INTEGER, Invno INTEGER, AccNO INTEGER, Name TEXT(20), PrevB REAL, "
                        "PrevRec REAL, TotB REAL, Disc REAL, Profit REAL, Rec REAL, Bal REAL, "
                        "CurrBalt REAL"},
        {"Category", "SNO INTEGER, Name TEXT(20)"},
        {"GRP", "opbal TEXT(10), RecS TEXT(10), SaleU TEXT(10), CBal TEXT(10), Ret TEXT(10), "
                "NetS TEXT(10), opval REAL, RecVal REAL, NSalVal REAL, BalVal REAL"},
    };
    return list;
}

// Lookup columns: item codes and names, invoice, card and account numbers with their
// line numbers, serials, workstation tags and the dates that reports filter on.
const QList<DataFileTables::Index>& DataFileTables::indexes() {
    static const QList<Index> list = {
        {"info", {"Nbr"}},
        {"customer", {"accno"}},
        // The account box's look-up by the first letters of a name.
        {"customer", {"Name"}},
        {"topay", {"accno"}},
        {"stock", {"Itemcode"}},
        {"stock", {"itemname"}},
        // A company's items by name in the stock change list, and each company's item count.
        {"stock", {"cmp", "itemname"}},
        {"StCard", {"Nbr", "sno"}},
        {"StCard", {"Itemcode"}},
        {"StCard", {"dat"}},
        // A party's purchases over a period, in the ledger.
        {"StCard", {"Party", "dat"}},
        {"Expiry", {"Itemcode", "Batch"}},
        // The batches expiring in a month, in the expiry report.
        {"Expiry", {"Exp_Date"}},
        {"StockBatch", {"Itemcode", "Batch"}},
        // The batches expiring soon, in the near-expiry report.
        {"StockBatch", {"Exp_Date"}},
        {"BatchTake", {"invno", "Nbr"}},
        {"ChngStock", {"compN", "sn"}},
        {"chngstock2", {"compN", "sn"}},
        {"Chngstock3", {"compN", "sn"}},
        {"StockReturn", {"Nbr", "sno"}},
        // The stock recount sums an item's purchase returns.
        {"StockReturn", {"Itemcode"}},
        {"PrintInv", {"compN", "sno"}},
        {"invpar", {"invno"}},
        {"invpar", {"dat"}},
        // A customer's invoices over a period, in the ledger.
        {"invpar", {"Accno", "dat"}},
        // A salesman's invoices, over a period or all of them, in the salesman report; and
        // whether any invoice keeps a salesman from being deleted.
        {"invpar", {"Sid", "dat"}},
        {"invoice", {"invno", "Nbr"}},
        // Covering the stock recount's sums of an item's sales and returns, which
        // then read no invoice row.
        {"invoice", {"Itemcode", "Qty", "Ret"}},
        {"Return", {"invno"}},
        {"Return", {"dat"}},
        // An item's and a customer's returns over a period, in the ledger.
        {"Return", {"Itemcode", "dat"}},
        {"Return", {"Accno", "dat"}},
        {"LastInv", {"compN", "sn"}},
        {"Lastinv2", {"compN", "sn"}},
        {"Lastinv3", {"compN", "sn"}},
        {"SaleTrack", {"itemcode", "accno"}},
        {"salemansale", {"sid", "dat"}},
        {"NWLog", {"compN"}},
        {"AccDet", {"accno", "nbr"}},
        {"AccDet", {"invno"}},
        {"custNet", {"Accno", "Dat"}},
        {"Cash", {"Accno"}},
        {"Cash", {"invno"}},
        {"PerOrder", {"Itemcode"}},
        // A doctor's numbers of a day or a period, in number order, and the next free one.
        {"DNumber", {"DSNo", "dat", "Nbr"}},
        {"Doctor", {"DSNo"}},
        {"Cash", {"dat"}},
        {"Loan", {"Accno"}},
        {"PartyDet", {"accno", "sno"}},
        {"PartyNet", {"Accno", "dat"}},
        {"CashPaid", {"Accno"}},
        {"CashPaid", {"cardno"}},
        {"PartyDet", {"Nbr"}},
        {"PartyLoan", {"Accno"}},
        {"CashinHand", {"SNO"}},
        // An invoice's or card's own cash-book row, corrected by amendments and recoveries.
        {"CashinHand", {"Inv_Card"}},
        // A period's rows and their first and last serial, read from the index alone.
        {"CashinHand", {"dat", "SNO"}},
        {"exp", {"SNo"}},
        {"exp", {"dat"}},
        {"BStat", {"BSNo", "nbr"}},
        // Movement numbers run over all banks: the next one, and a typed one looked up.
        {"BStat", {"nbr"}},
        {"YearRep", {"Yr", "mont"}},
        // The stock value row and each customer's receivables row, written by every save,
        // and each party's liability row, written by every stock card.
        {"assets", {"Code"}},
        {"Liab", {"Code"}},
    };
    return list;
}
