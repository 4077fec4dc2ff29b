/*
 * Makes names for a sample shop from fixed word lists, drawing every random choice from the
 * caller's generator through `pick`. A medicine name joins a stem, an ending, a strength and a
 * form, and the `itemNames` set keeps each one unique. Company and area names are chosen by index
 * rather than drawn, so the same index always gives the same name. Customer, party, address, city
 * and expense texts are drawn fresh on each call and may repeat.
 */
#include "sample/SampleNames.h"

#include <QStringList>

namespace {

// Each list is a function-local static, built once on first use and shared by every SampleNames
// object.
const QStringList& stems() {
    static const QStringList list{"Amo",   "Pana", "Bru",  "Cefi",  "Lora",  "Metro",
                                  "Cipro", "Dicl", "Omep", "Azi",   "Levo",  "Ator",
                                  "Glu",   "Sal",  "Mont", "Pred",  "Feno",  "Ranit",
                                  "Clari", "Dexa", "Vita", "Calci", "Zinco", "Ferro"};
    return list;
}

const QStringList& endings() {
    static const QStringList list{
        "xil", "dol",  "fen",   "xime",    "tine", "nidazole", "flox", "ofenac", "prazole", "thro",
        "cet", "vast", "phage", "butamol", "kast", "nisolone", "sol",  "dine",   "mycin",   "son"};
    return list;
}

const QStringList& strengths() {
    static const QStringList list{"5mg", "10mg", "20mg", "40mg", "100mg", "250mg", "500mg", "1g"};
    return list;
}

const QStringList& forms() {
    static const QStringList list{"Tab", "Caps",  "Syrup 60ml", "Syrup 120ml", "Susp",
                                  "Inj", "Drops", "Cream 20g",  "Sachet",      "DS Tab"};
    return list;
}

const QStringList& firstNames() {
    static const QStringList list{"Ahmed",  "Sara",  "John",  "Maria", "Ravi",  "Fatima", "Peter",
                                  "Anita",  "Imran", "Grace", "Omar",  "Leela", "Joseph", "Ayesha",
                                  "Vikram", "Nora",  "Bilal", "Rose",  "Kamal", "Hina"};
    return list;
}

// Apostrophes come now and then, as they do in real names.
const QStringList& surnames() {
    static const QStringList list{"Khan",    "D'Souza", "Fernandes", "Malik", "O'Brien",  "Sharma",
                                  "Qureshi", "Pereira", "D'Costa",   "Mehta", "Siddiqui", "Gomes",
                                  "Rana",    "N'Dour",  "Baig",      "Pinto", "Hussain",  "Iyer"};
    return list;
}

const QStringList& companyWords() {
    static const QStringList list{"Sunrise", "Medix",      "Helix",    "Novacare", "Zenith",
                                  "Apex",    "Crescent",   "Orion",    "Vital",    "Bluebell",
                                  "Everest", "Lotus",      "Meridian", "Pioneer",  "Sterling",
                                  "Unity",   "Wellspring", "Atlas",    "Hilltop",  "Summit"};
    return list;
}

const QStringList& companyKinds() {
    static const QStringList list{"Pharma",        "Laboratories", "Healthcare",
                                  "Life Sciences", "Remedies",     "Biotech"};
    return list;
}

const QStringList& customerKinds() {
    static const QStringList list{"Clinic", "Medical Store", "Hospital", "Pharmacy", "Dispensary"};
    return list;
}

const QStringList& partyKinds() {
    static const QStringList list{"Traders", "Distributors", "Medicine Co.", "& Sons", "Agencies"};
    return list;
}

const QStringList& areas() {
    static const QStringList list{"Station Road", "Old Town",     "Hospital Road", "Main Bazaar",
                                  "Canal View",   "North Market", "Civil Lines",   "Model Town",
                                  "Cantonment",   "Garden East",  "Mill Area",     "River Side"};
    return list;
}

const QStringList& cities() {
    static const QStringList list{"Lahore", "Karachi", "Pune", "Goa", "Multan", "Mangalore"};
    return list;
}

const QStringList& expenses() {
    static const QStringList list{"Electricity Bill", "Tea and Snacks", "Staff Wages",
                                  "Shop Cleaning",    "Stationery",     "Delivery Charges",
                                  "Telephone Bill",   "Repairs"};
    return list;
}

// The `index`-th name of `first` x `second`, numbered once the pairs run out.
QString combined(const QStringList& first, const QStringList& second, int index) {
    // The index walks the first list fastest. With 20 company words and 6 kinds there are 120
    // pairs: index 0 gives "Sunrise Pharma", 1 gives "Medix Pharma", 20 gives "Sunrise
    // Laboratories", and 120 wraps back to "Sunrise Pharma 2".
    const int pairs = int(first.size() * second.size());
    QString name =
        first[index % first.size()] + ' ' + second[(index / first.size()) % second.size()];
    if (index >= pairs)
        name += QString(" %1").arg(index / pairs + 1);
    return name;
}

} // namespace

// Callers pick one statement at a time: the operands of `+` have no fixed order of
// evaluation, and the order of the draws decides the shop.
QString SampleNames::pick(const QStringList& list) {
    // `bounded(n)` gives 0..n-1, so every entry is equally likely.
    return list[random.bounded(int(list.size()))];
}

QString SampleNames::itemName() {
    QString name;
    // Up to 20 random tries are made for an unused name from 24 x 20 x 8 x 10 = 38400
    // combinations. If all 20 are taken, the last try is kept and numbered below.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const QString stem = pick(stems());
        const QString ending = pick(endings());
        const QString strength = pick(strengths());
        // `pick(forms())` is the only draw in this expression, so the order of the draws stays
        // fixed.
        name = stem + ending + ' ' + strength + ' ' + pick(forms());
        if (!itemNames.contains(name))
            break;
    }
    // Once the combinations grow scarce, a numbered variant keeps names unique.
    const QString base = name;
    // If "Amoxil 5mg Tab" and "Amoxil 5mg Tab (2)" are both taken, the loop settles on "Amoxil 5mg
    // Tab (3)".
    for (int variant = 2; itemNames.contains(name); ++variant)
        name = base + QString(" (%1)").arg(variant);
    // Recorded so that later calls on this object avoid the name.
    itemNames.insert(name);
    return name;
}

QString SampleNames::companyName(int index) const {
    return combined(companyWords(), companyKinds(), index);
}

QString SampleNames::customerName() {
    // A third of the customers are clinics and stores, the rest people.
    if (random.bounded(3) == 0) {
        const QString surname = pick(surnames());
        return surname + ' ' + pick(customerKinds());
    }
    const QString first = pick(firstNames());
    return first + ' ' + pick(surnames());
}

QString SampleNames::partyName() {
    const QString surname = pick(surnames());
    return surname + ' ' + pick(partyKinds());
}

QString SampleNames::areaName(int index) const {
    // The 12 listed areas come first; past them, areas are numbered from the index, so index 12
    // gives "Sector 13".
    return index < areas().size() ? areas()[index] : QString("Sector %1").arg(index + 1);
}

QString SampleNames::address() {
    // Since C++17 a chained call's object is evaluated before its arguments, so the shop number (1
    // to 120) is always drawn before the area.
    return QString("Shop %1, %2").arg(1 + random.bounded(120)).arg(pick(areas()));
}

QString SampleNames::city() {
    return pick(cities());
}

QString SampleNames::expenseDetail() {
    return pick(expenses());
}
