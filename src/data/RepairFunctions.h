#pragma once

class Database;

// The data check's SQL functions on a data file's connection (datacheck_money,
// datacheck_whole, datacheck_suspect; see RepairSuspect); a server has them among the shop's
// functions (ServerFunctions). Nothing when they are there already.
class RepairFunctions {
public:
    static void define(const Database& db);
};
