// The salary report: per filtered order what each production role, the
// mounting crew and the measurer earn on it, from the order's work figures
// and the work rates of the catalogue, with an order total and a totals row
// of sum formulas.

#include "documents/reports/reports.h"

#include "documents/xlsx/cellref.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/rowset.h"

#include <QHash>

#include <array>
#include <optional>

namespace vls::documents::reports {

namespace {

constexpr int kSalaryWidth = 23;

struct Person {
    int id = 0;
    QString name;
};

// The three production roles: the order's staff column, the staff profile,
// the name column and, per work figure, its column in the order statement,
// its rate code and its sheet column (from 0).
struct Work {
    int field, code, column;
};
struct Role {
    const char *staffColumn;
    int profile;
    int nameColumn;
    QList<Work> works;
};

// Order statement columns.
enum {
    OId, OServer, ONik, ODate, ONumber, OVersion, OMulti, OPusad, ODang, OLpshov, ODscut, OSusad, ODcut, OLisp,
    OMont, OZamer
};

const QList<Role> &Roles()
{
    static const QList<Role> roles = {
        {"id_mangarpun", 6, 3, {{OPusad, 1, 4}, {ODang, 2, 5}, {OLpshov, 3, 6}, {ODscut, 4, 7}, {OSusad, 11, 8}, {ODcut, 12, 9}}},
        {"id_brig", 7, 10, {{OSusad, 5, 11}, {ODscut, 6, 12}, {ODang, 9, 13}, {ODcut, 10, 14}}},
        {"id_manshov", 13, 15, {{OLpshov, 7, 16}}},
    };
    return roles;
}

double Round1(double v)
{
    return vls::RoundHalfEven(v, 1);
}

} // namespace

ReportSheet ReportSalary(const ReportFilter &chosen, ReportContext &context)
{
    ReportSheet sheet = NewSheet(ReportKind::Salary);
    // The report covers every company, manager and branch.
    ReportFilter filter = chosen;
    filter.companyItem = filter.managerItem = filter.branchItem = 0;
    filter.companyItemText = context.text(830);
    const FilterTexts texts = ReportFilterSQL(filter, context.text);
    AddFilterHeading(sheet, texts);
    const QString &w = texts.clause;
    const bool easy = context.easySolveZp == 1;

    QHash<int, QString> staff;
    RowSet staffRows = context.Query(QStringLiteral("SELECT id_man,name from movusers where (status=0)and(is_client=3)and"
                                                    "((id_profile=6)or(id_profile=7)or(id_profile=13)or(id_profile=10)) "
                                                    "order by name"));
    for (int i = staffRows.recordCount() - 1; i >= 0; --i)
        staff.insert(variantToInt(staffRows.row(i).value(0)), variantToString(staffRows.row(i).value(1)));
    QHash<int, double> rates;
    RowSet rateRows = context.Query(QStringLiteral("SELECT sprice4,sprice2 from components where (typecomp=10)and(status=0) "
                                                   "order by id_index"));
    for (int i = rateRows.recordCount() - 1; i >= 0; --i) {
        const double code = variantToDouble(rateRows.row(i).value(0));
        if (code == double(int(code)))
            rates.insert(int(code), variantToDouble(rateRows.row(i).value(1)));
    }
    auto rate = [&](int code) { return rates.contains(code) ? std::optional<double>(rates.value(code)) : std::nullopt; };

    RowSet orders = context.Query(QStringLiteral("SELECT id_zakaz,id_server,nik,zakdate,numzaks,dvers,fmultfakt,pusad,dang,"
                                                 "lpshov,dscut,susad,dcut,lisp,id_manmont,id_manzamer from zakaz where (")
                                  + w + QStringLiteral(") order by zakdate, id_zakaz"));
    const int n = orders.recordCount();
    context.Progress(0);

    // People of the roles (0..2) and of the mounting crew (3) per order key.
    using People = std::array<QList<Person>, 4>;
    QHash<int, People> peopleOf;
    const QString sostav = QStringLiteral(
        "SELECT zakaz_sostav.id_zakaz,zakaz_sostav.btype,movusers.id_profile,movusers.id_man,movusers.name from "
        "zakaz_sostav inner join movusers on zakaz_sostav.id_man=movusers.id_man where (zakaz_sostav.status=0)and");
    auto addSostav = [&](const RowSet &rows, const std::function<People &(int)> &target) {
        for (int i = 0; i < rows.recordCount(); ++i) {
            const QVariantList &r = rows.row(i);
            People &p = target(variantToInt(r.value(0)));
            const Person person{variantToInt(r.value(3)), variantToString(r.value(4))};
            const int btype = variantToInt(r.value(1));
            if (btype == 1) {
                p[3].append(person);
            } else if (btype == 0 && !easy) {
                const int profile = variantToInt(r.value(2));
                for (int k = 0; k < 3; ++k)
                    if (Roles()[k].profile == profile)
                        p[size_t(k)].append(person);
            }
        }
    };
    auto addEasy = [&](int k, const RowSet &rows, const std::function<People &(int)> &target) {
        for (int i = 0; i < rows.recordCount(); ++i)
            target(variantToInt(rows.row(i).value(0)))[size_t(k)].append(
                Person{variantToInt(rows.row(i).value(1)), variantToString(rows.row(i).value(2))});
    };
    auto easySql = [](int k) {
        return QStringLiteral("SELECT zakaz.id_zakaz,movusers.id_man,movusers.name from zakaz inner join movusers on "
                              "zakaz.%1=movusers.id_man where ")
            .arg(QString::fromLatin1(Roles()[k].staffColumn));
    };
    // Staff rows refer to the order by its server identifier; an order not yet
    // uploaded has none and gets no staff rows.
    if (!context.perRowStatements) {
        QHash<int, int> keyOfServer;
        for (int i = 0; i < n; ++i)
            if (variantToInt(orders.row(i).value(OServer)) > 0)
                keyOfServer.insert(variantToInt(orders.row(i).value(OServer)), variantToInt(orders.row(i).value(OId)));
        QHash<int, People> byServer;
        addSostav(context.Query(sostav + QStringLiteral("(zakaz_sostav.id_zakaz>0)and(zakaz_sostav.id_zakaz in "
                                                        "(select id_server from zakaz where ")
                                + w + QStringLiteral(")) order by zakaz_sostav.id_zakaz, zakaz_sostav.id_index")),
                  [&](int server) -> People & { return byServer[server]; });
        for (int i = 0; i < n; ++i) {
            const int server = variantToInt(orders.row(i).value(OServer));
            if (server > 0)
                peopleOf[variantToInt(orders.row(i).value(OId))] = byServer.value(server);
        }
        if (easy)
            for (int k = 0; k < 3; ++k)
                addEasy(k, context.Query(easySql(k) + u'(' + w + QStringLiteral(") order by zakaz.id_zakaz, movusers.id_index")),
                        [&](int id) -> People & { return peopleOf[id]; });
    }

    int number = 1;
    for (int i = 0; i < n; ++i) {
        context.Progress(i * 100 / n);
        const QVariantList &o = orders.row(i);
        const int id = variantToInt(o.value(OId));
        const int server = variantToInt(o.value(OServer));
        People people;
        if (context.perRowStatements) {
            if (server > 0)
                addSostav(context.Query(sostav + QStringLiteral("(zakaz_sostav.id_zakaz=%1) order by zakaz_sostav.id_index")
                                                     .arg(server)),
                          [&](int) -> People & { return people; });
            if (easy)
                for (int k = 0; k < 3; ++k)
                    addEasy(k, context.Query(easySql(k) + QStringLiteral("(zakaz.id_zakaz=%1) order by movusers.id_index").arg(id)),
                            [&](int) -> People & { return people; });
        } else {
            people = peopleOf.value(id);
        }
        int rows = 1;
        for (const QList<Person> &p : people)
            rows = std::max(rows, int(p.size()));
        const int first = int(sheet.block.size());
        const double day = variantToDouble(o.value(ODate));
        const QString label = OrderLabel(variantToInt(o.value(OMulti)) != 0, variantToString(o.value(ONik)),
                                         variantToString(o.value(ONumber)), variantToString(o.value(OVersion)));
        for (int r = 0; r < rows; ++r) {
            QVariantList row(kSalaryWidth);
            row[0] = number;
            row[1] = day > 0 ? ReportDate(vls::dateFromDayNumber(day)) : QString();
            row[2] = label;
            sheet.block.append(row);
        }
        double total = 0;
        for (int k = 0; k < 3; ++k) {
            const Role &role = Roles()[k];
            const QList<Person> &p = people[size_t(k)];
            for (int m = 0; m < p.size(); ++m) {
                QVariantList &row = sheet.block[first + m];
                row[role.nameColumn] = p[m].name;
                for (const Work &work : role.works) {
                    if (const auto r = rate(work.code)) {
                        const double amount = Round1(variantToDouble(o.value(work.field)) * *r / p.size());
                        row[work.column] = amount;
                        total += amount;
                    } else {
                        row[work.column] = 0;
                    }
                }
            }
        }
        const double lisp = variantToDouble(o.value(OLisp));
        const QList<Person> &crew = people[3];
        if (!crew.isEmpty()) {
            for (int m = 0; m < crew.size(); ++m) {
                sheet.block[first + m][17] = crew[m].name;
                sheet.block[first + m][18] = Round1(lisp / crew.size());
            }
        } else {
            sheet.block[first][17] = staff.value(variantToInt(o.value(OMont)), QStringLiteral(" "));
            sheet.block[first][18] = lisp;
        }
        total += lisp;
        sheet.block[first][19] = staff.value(variantToInt(o.value(OZamer)), QStringLiteral(" "));
        if (const auto r8 = rate(8)) {
            const double amount = Round1(context.pieceMeasure == 1 ? *r8 : variantToDouble(o.value(ODang)) * *r8);
            sheet.block[first][20] = amount;
            total += amount;
        } else {
            sheet.block[first][20] = 0;
        }
        sheet.block[first][21] = total;
        sheet.block[first][22] = QStringLiteral(" ");
        ++number;
    }

    const int data = int(sheet.block.size());
    if (data > 0) {
        // The totals row sums the data rows above it.
        QVariantList totals(kSalaryWidth, QStringLiteral(" "));
        totals[0] = context.text(kTextTotal);
        const int row = sheet.blockRow + data;
        for (int c : {4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 16, 18, 20, 21}) {
            totals[c] = QVariant();
            const QString letters = ColumnLetters(c + 1);
            sheet.AddCell(row, c + 1, 0, CreportGenerator::Formula,
                          QStringLiteral("SUM(%1%2:%1%3)").arg(letters).arg(sheet.blockRow).arg(row - 1));
        }
        sheet.block.append(totals);
    }
    sheet.block.append(QVariantList(kSalaryWidth, QStringLiteral(" ")));
    return sheet;
}

} // namespace vls::documents::reports
