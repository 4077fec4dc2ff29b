/*
 * Builds the report descriptions for the stock lists. Each function fills a ReportDescription with
 * a name, a fixed title, columns, a statement lambda that makes the SQL with its bound values, and
 * a layout lambda that turns the columns read into a page layout. Some layouts also set a caption
 * from the parameters or the row count. The lambdas run later, when a report is read and laid out,
 * and they capture only values such as the title or the amount text. thermalStockAmount reads the
 * settings to choose between the two forms that stockAmount builds.
 */
#include "reports/StockReports.h"

#include "base/Session.h"
#include "base/StockArithmetic.h"
#include "data/Database.h"
#include "data/OptionSwitches.h"
#include "data/SettingsRow.h"
#include "data/SettingsStore.h"
#include "data/SqlError.h"
#include "layouts/StockReportLayouts.h"

namespace {

using Id = ReportSectionId;

// Starts every stock description with its name and a title that ignores the parameters. The title
// is captured by value, so the lambda still holds it after the caller's string is gone.
ReportDescription stockListReport(const QString& name, const QString& title) {
    ReportDescription made;
    made.name = name;
    made.title = [title](const ReportParameters&) { return title; };
    return made;
}

// Looks the company's name up by its serial number. When there is no such company the name is
// empty, and the page header then shows the code beside a blank name.
QString companyNameOf(const Database& db, const QVariant& code) {
    const std::optional<QVariantList> row =
        db.firstRow("select Name from Company where SNO=?", {code});
    return row ? row->value(0).toString() : QString();
}

} // namespace

// A null price, stock or loose count counts as 0 through coalesce. For example, with perpr 10,
// Stock 3, strp 4 and 8 units to a pack, the amount is 10*3 + 10*4/8 = 35.
QString StockReports::amountSql() {
    // Price times packs plus price times loose units over the units to a pack, so that the
    // loose units keep their fraction on both engines and a pack of no units counts as one.
    return "coalesce(perpr, 0) * coalesce(Stock, 0) + coalesce(perpr, 0) * coalesce(strp, 0)"
           " / " +
           StockArithmetic::unitsPerPackSql("UNT");
}

ReportDescription StockReports::companyStock() {
    // The ask is a pick list of company numbers and names in name order. The number picked becomes
    // parameters.code, which both the statement and the layout use.
    ReportDescription made = stockListReport("CompStock", "COMPANY WISE STOCK");
    made.asks = {ReportAsk::pick("Company", "select SNO, Name from Company order by Name")};
    made.defaults.code = 1LL;
    made.columns = {
        ReportColumn::text("Itemcode:", "Itemcode", 1100),
        ReportColumn::text("ITEMNAME:", "itemname", 2600),
        ReportColumn::text("BATCH:", "Batch", 1000),
        ReportColumn::money("Cost Pr", "perpr", 1000),
        ReportColumn::money("TP", "TradePrice", 1000),
        ReportColumn::number("Stock:", "Stock", 800),
        ReportColumn::money("STP:", "stp", 900),
        ReportColumn::money("Stax:", "stax", 800),
        ReportColumn::money("Total:", "Total", 1300, true),
    };
    // The picked code binds to cmp. ifnull keeps a missing cost price or sales tax from blanking a
    // row's Total, which is (perpr + stax) * Stock.
    made.statement = [](const ReportParameters& parameters) {
        return ReportStatement{
            "select Itemcode, itemname, Batch, perpr, TradePrice, Stock, stp,"
            " stax, (ifnull(perpr, 0) + ifnull(stax, 0)) * Stock as Total from stock where cmp=?"
            " order by itemname",
            {parameters.code}};
    };
    // The name is looked up while the layout is made, through the same database as the read. The
    // caption therefore follows the code even when the company is unknown.
    made.layout = [](const Database& db, const ReportParameters& parameters,
                     const ReportResult& rows) {
        ReportLayout layout = StockReportLayouts::companyStock(rows.columns);
        layout.setCaption(Id::PageHeader, StockReportLayouts::CompanyLabel,
                          companyLine(parameters.code, companyNameOf(db, parameters.code)));
        return layout;
    };
    return made;
}

// For example, code 3 with the name ABC gives "Code : 3     Comp Name : ABC".
QString StockReports::companyLine(const QVariant& code, const QString& name) {
    return "Code : " + code.toString() + "     Comp Name : " + name;
}

// Both forms read the same stock fields and Amount, ordered by item name. They differ in name,
// columns, widths and layout: StockThermal for the roll, StockRep for the page.
ReportDescription StockReports::stockAmount(bool thermal) {
    ReportDescription made =
        stockListReport(thermal ? "StockThermal" : "StockRep", "Stock Details");
    // The amount text is built once and copied into whichever statement lambda is made below.
    const QString amount = amountSql() + " as Amount";
    // The thermal branch returns early, so the page columns that follow apply only to StockRep.
    if (thermal) {
        made.columns = {
            ReportColumn::text("Name:", "ItemName", 1500),
            ReportColumn::money("Retail", "Retail", 600),
            ReportColumn::money("Purch", "Perpr", 600),
            ReportColumn::number("Stock:", "Stock", 450),
            ReportColumn::number("LS", "Strp", 350),
            ReportColumn::money("Net", "Amount", 750, true),
        };
        // The roll is too narrow for a whole name beside five figures.
        made.columns.first().ownLine = true;
        // The aliases ItemName, Strp and Perpr give the columns read the same names as the column
        // fields above.
        made.statement = [amount](const ReportParameters&) {
            return ReportStatement{"select Itemcode, itemname as ItemName, Retail, Stock,"
                                   " strp as Strp, stax as Stax, perpr as Perpr, " +
                                       amount + " from stock order by itemname",
                                   {}};
        };
        made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
            return StockReportLayouts::stockThermal(rows.columns);
        };
        return made;
    }
    made.columns = {
        ReportColumn::text("Code", "Itemcode", 1000),
        ReportColumn::text("Item Name:", "ItemName", 2600),
        ReportColumn::money("Retail", "Retail", 1000),
        ReportColumn::money("Purchase Price", "Perpr", 1200),
        ReportColumn::number("Stock:", "Stock", 800),
        ReportColumn::number("Loose", "Strp", 700),
        ReportColumn::money("S.Tax", "Stax", 800),
        ReportColumn::money("Amount", "Amount", 1400, true),
    };
    made.statement = [amount](const ReportParameters&) {
        return ReportStatement{"select Itemcode, itemname as ItemName, Retail, perpr as Perpr,"
                               " Stock, strp as Strp, stax as Stax, " +
                                   amount + " from stock order by itemname",
                               {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return StockReportLayouts::stockRep(rows.columns);
    };
    return made;
}

// Opens a database for the session and reads the print style row. The result is true only when
// that row is 5 and the InvoicePrinting option's checked item is 0. A SqlError from either read
// makes the result false.
bool StockReports::thermalStockAmount(Session& session) {
    try {
        const int style = SettingsStore(Database(session)).integer(SettingsRow::PrintStyle);
        return style == ThermalPrintStyle &&
               OptionSwitches(session).checkedItem(OptionSwitches::InvoicePrinting) == 0;
    } catch (const SqlError&) {
        // Unreadable settings leave the page layout, which every printer takes.
        return false;
    }
}

// Uses the same Amount as stockAmount, but rows are ordered by item code rather than name. Trade
// price and loose units are shown, and the loose units are headed "Units".
ReportDescription StockReports::totalStock() {
    ReportDescription made = stockListReport("TotStk", "TOTAL STOCK DETAILS");
    made.columns = {
        ReportColumn::text("Code", "itemcode", 1000),
        ReportColumn::text("Name", "itemname", 2600),
        ReportColumn::money("Trade Price", "tradeprice", 1000),
        ReportColumn::number("Stock", "stock", 800),
        ReportColumn::money("PurchasePrice", "perpr", 1200),
        ReportColumn::money("stax:", "stax", 800),
        ReportColumn::number("Units", "STRP", 700),
        ReportColumn::money("Amount", "Amount", 1400, true),
    };
    // amountSql is called inside the lambda, so the text is built each time the statement is made.
    made.statement = [](const ReportParameters&) {
        return ReportStatement{"select Itemcode as itemcode, itemname, TradePrice as tradeprice,"
                               " Stock as stock, perpr, stax, strp as STRP, " +
                                   amountSql() + " as Amount from stock order by Itemcode",
                               {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return StockReportLayouts::totalStock(rows.columns);
    };
    return made;
}

// Reads the YesterDay table rather than the live stock table. The statement also selects cmp, stax
// and Retail, which no column here shows.
ReportDescription StockReports::stockBeforeToday() {
    ReportDescription made = stockListReport("RPTYester", "STOCK LIST BEFORE TODAY");
    made.columns = {
        ReportColumn::text("Code", "itemcode", 1100),
        ReportColumn::text("Name", "itemname", 2800),
        ReportColumn::number("Stock:", "Stock", 800),
        ReportColumn::money("T.P.", "Tradeprice", 1000),
        ReportColumn::money("Disc:", "Disc", 800),
        ReportColumn::money("STP:", "STP", 900),
        ReportColumn::money("PerPr:", "Perpr", 1000),
    };
    made.statement = [](const ReportParameters&) {
        return ReportStatement{
            "select itemcode, itemname, stock as Stock, tradeprice as Tradeprice,"
            " disc as Disc, stp as STP, perpr as Perpr, cmp, stax, retail as"
            " Retail from YesterDay order by itemname",
            {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        ReportLayout layout = StockReportLayouts::stockBeforeToday(rows.columns);
        // The count is the number of rows read, so an empty table gives "Total Items  :  0".
        layout.setCaption(Id::ReportFooter, StockReportLayouts::YesterdayCountLabel,
                          itemCountLine(rows.rowCount()));
        return layout;
    };
    return made;
}

// For example, 42 gives "Total Items  :  42".
QString StockReports::itemCountLine(long long items) {
    return "Total Items  :  " + QString::number(items);
}

ReportDescription StockReports::companyList() {
    ReportDescription made = stockListReport("ComR", "Company List");
    made.columns = {
        ReportColumn::number("Code", "Sno", 900),
        ReportColumn::text("Company Name", "Name", 4000),
        ReportColumn::number("Items", "Items", 1000, true),
    };
    // The join with stock keeps only companies that have at least one stock row.
    // count(stock.itemname) leaves out items whose name is null.
    made.statement = [](const ReportParameters&) {
        return ReportStatement{"select Company.SNO as Sno, Company.Name as Name,"
                               " count(stock.itemname) as Items from Company, stock"
                               " where stock.cmp=Company.SNO group by Company.SNO, Company.Name"
                               " order by Company.Name",
                               {}};
    };
    made.layout = [](const Database&, const ReportParameters&, const ReportResult& rows) {
        return StockReportLayouts::companyList(rows.columns);
    };
    return made;
}
