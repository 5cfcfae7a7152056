#include "tests/texts/catalogue_numbers.h"

namespace {

const Range CatalogueNumbers[] = {
    {0, 6},       {14, 46},     {49, 53},     {55, 55},     {62, 78},     {80, 83},     {85, 86},     {89, 91},
    {103, 104},   {106, 107},   {112, 112},   {121, 121},   {124, 127},   {129, 130},   {134, 135},   {137, 144},
    {146, 150},   {152, 158},   {160, 162},   {165, 166},   {168, 170},   {173, 184},   {186, 197},   {199, 203},
    {205, 208},   {214, 215},   {223, 223},   {225, 226},   {232, 232},   {236, 236},   {239, 239},   {243, 244},
    {247, 248},   {254, 254},   {259, 259},   {261, 262},   {264, 264},   {300, 305},   {307, 309},   {311, 312},
    {314, 327},   {329, 353},   {355, 396},   {398, 435},   {442, 447},   {451, 451},   {453, 461},   {463, 514},
    {519, 579},   {589, 594},   {596, 604},   {609, 653},   {657, 663},   {665, 668},   {672, 685},   {687, 689},
    {692, 693},   {695, 695},   {697, 697},   {704, 718},   {720, 725},   {727, 826},   {828, 848},   {851, 913},
    {915, 917},   {919, 923},   {925, 931},   {936, 943},   {945, 961},   {963, 975},   {980, 993},   {995, 1012},
    {1014, 1027}, {1030, 1041}, {1046, 1063}, {1065, 1066}, {1068, 1069}, {1083, 1083}, {1085, 1086}, {1090, 1090},
    {1092, 1092}, {1097, 1103}, {1105, 1111}, {1113, 1119}, {1122, 1129}, {1132, 1137}, {1139, 1152}, {1159, 1201},
    {1203, 1217}, {1220, 1222}, {1224, 1245}, {1247, 1252}, {1254, 1256}, {1259, 1274}, {1279, 1280}, {1282, 1287},
    {1289, 1299}, {1301, 1302}, {1304, 1305}, {1308, 1308}, {1313, 1314}, {1317, 1325}, {1330, 1430}, {1432, 1451},
    {1453, 1455}, {1462, 1464}, {1476, 1477}, {1486, 1494}, {1498, 1535}, {1545, 1557}, {1559, 1561}, {1564, 1570},
    {1572, 1576}, {1578, 1604}, {1606, 1663}, {1672, 1677},
};

// Numbers added beyond the catalogue: the orders tab, the application shell,
// the main menu, the calculation, construction, cutting, print, clients and
// users, mounting, shapes, catalogue, documents and file windows.
const Range AddedNumbers[] = {
    {2570, 2599},
    {2602, 2617},
    {2841, 2842},  // the cloud exchange's messages
    {2620, 2627},  // divided ceilings, the order file save, the 3D print
    {1678, 1678},
    {1685, 1689},
    {1690, 1699},
    {1700, 1710},
    {1712, 1720},
    {1721, 1722},
    {1726, 1730},
    {1731, 1733},
    {1735, 1736},
    {1746, 1749},
    {1750, 1751},
    {1752, 1752},
    {1756, 1775},
    {1776, 1799},
    {1800, 1811},
    {1814, 1815},
    {1822, 1824},
    {1827, 1834},
    {1835, 1849},
    {1850, 1867},
    {1871, 1871},
    {1872, 1879},
    {1886, 1889},
    {1897, 1904},
    {1911, 1912},
    {1913, 1916},
    {1917, 1923},
    {1930, 1930},
    {1931, 1945},
    {1946, 1959},
    {1960, 1965},
    {1966, 1975},
    {1976, 1977},
    {1990, 1991},
    {1465, 1475},
    {1478, 1485},
    {1536, 1544},
    {1309, 1312},
    {436, 441},
    {515, 518},
    {1070, 1076},
    {1078, 1078},
    {7, 7},
    {9, 10},
    {1664, 1671},
    {1679, 1681},
    {1684, 1684},
    {1723, 1723},
    {265, 293},
    {1326, 1329},
    {1992, 1993},
    {294, 294},
    {1978, 1979},
    {2300, 2300},
    {2700, 2700},
    {2702, 2702},
    {2000, 2020},
    {2040, 2043},
    {2080, 2084},
    {2060, 2065},
    {2100, 2103},
    {2104, 2105},
    {2200, 2206},
    {2207, 2207},
    {2208, 2211},
    {2350, 2371},
    {2400, 2405},
    {313, 313},
    {2500, 2506},
    {2600, 2601},
    {2820, 2822},
    {2900, 2914},
    {2926, 2944},
    {2960, 2961},
    {2970, 2971},
    {2990, 2992},
    {2301, 2311},
    {2250, 2251},
    {2106, 2109},
    {2160, 2165},
    {2460, 2463},
    {2703, 2703},
    {2720, 2721},  // the order card's shipment plan and actual shipment
    {2736, 2736},  // the wall and sheet lists' first side
    {2756, 2760},  // the order card's short tool bar captions
    {2776, 2776},  // a folder's type in the file dialogs
    {2796, 2796},  // a report cancelled
    {2880, 2881},  // the order-state export under its progress window
    {3140, 3140},  // the start-up's database upgrade on the splash
    {2511, 2514},  // a drawing file cut off, why an SVG file is not read
    {3160, 3160},  // an exchange's own connection to the database not opened
    {3200, 3201},  // an import into a catalogue with no texture or colour to choose
    {3400, 3409},  // commands that cannot act, text typed while the server link was lost
    {3650, 3651},  // the file dialogs' pair of every type they read
    {3652, 3655},  // what a sheet of the print tab leaves out
    {3750, 3756},  // refusals that name their cause (records, replies, sheets, updates)
    {3850, 3850},  // a drawing smaller than a ceiling: AB's real length scales it
    {4200, 4201},  // an element set into the film placed, or typed, off the ceiling
    {4000, 4000},  // a divided ceiling's calculation that meets a part order not yet cut
    {4350, 4351},  // the exit's splash until the process ends, a second start meanwhile
    {4363, 4363},  // a sheet's file that could not be written, so nothing was printed
    {4711, 4714},  // a new workbook's sheet, an invoice's note, file sizes, an amount not calculated
    {4660, 4660},  // a drawing larger than any ceiling: are its units right?
    {4540, 4546},  // figures refused with their reason, the contour editor's delete, a table continued
    {4440, 4444},  // a divided ceiling with its part orders: deleted, not cut yet, projected
    {4580, 4592},  // a renumbering asked first, the document numbers, failures in the user's words
    {4400, 4405},  // the windows on the order shown: what they refuse, tell and keep of it
    {4480, 4484},  // an order deleted or changed at another workstation while it was open,
                   // an archive period without orders, an export folder that is not there
    {4800, 4802},  // order numbers that have run out: the shared counter, a client's, the largest order's
    {4830, 4830},  // the combined ceiling refusing an order joined with itself
    {4860, 4861},  // a round cut-out of more points than its record builds, an arc of points too close
    {4880, 4881},  // a full disk of the database server, a counter never set back
    {4820, 4821},  // a divided ceiling's cutting sheet and strips, made in its part orders
};

}  // namespace

QSet<int> Numbers(std::span<const Range> ranges) {
  QSet<int> numbers;
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.last; ++n) numbers.insert(n);
  return numbers;
}

QSet<int> Catalogue() { return Numbers(CatalogueNumbers); }

QSet<int> AddedTexts() { return Numbers(AddedNumbers); }
