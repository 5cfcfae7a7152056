// The purchase and sale report: for the chosen orders, film by texture and
// colour, harpoon and components by article name and extra works by name,
// each with the quantity written off, its purchase cost at the stock rows'
// prices, the sale amount at the orders' prices and the profit.

#include "documents/reports/reports.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/rowset.h"

#include <QHash>

namespace vls::documents::reports {

namespace {

struct Figures {
    double quantity = 0, purchase = 0, sale = 0;
};

// Sums of one stock row's positions: written off, its sale, and for film the
// priced sale.
struct PositionSums {
    double spisan = 0, amount = 0, priced = 0;
};

} // namespace

ReportSheet ReportPurchaseSale(const ReportFilter &filter, ReportContext &context)
{
    FilterTexts texts;
    ReportSheet sheet = NewSheet(ReportKind::PurchaseSale, filter, context, texts);
    const QString orders = QStringLiteral("(id_zakaz in (select id_zakaz from zakaz where ") + texts.clause
                           + QStringLiteral("))");
    auto rowsOf = [&](int kind) {
        return QStringLiteral("(id_comp in (SELECT distinct id_comp from speccomp where (speccomp.status=0)and(typecomp=%1) "
                              "and ")
                   .arg(kind)
               + orders + QStringLiteral("))");
    };
    // The position sums of the chosen orders per stock row (grouped; only the
    // section's rows are looked up) or of one stock row.
    auto sums = [&](int kind, int status, int id) {
        const QString film = kind == 1 ? QStringLiteral("(typecomp=1)and") : QString();
        const QString columns = QStringLiteral("sum(lspisan),sum(lspisan*sprice),sum(sopl*sprice)");
        QHash<int, PositionSums> out;
        RowSet r = id > 0 ? context.Query(QStringLiteral("select %1,").arg(id) + columns
                                          + QStringLiteral(" from speccomp where ") + film
                                          + QStringLiteral("(id_comp=%1)and(status=%2)and").arg(id).arg(status) + orders)
                          : context.Query(QStringLiteral("select id_comp,") + columns + QStringLiteral(" from speccomp where ")
                                          + film + QStringLiteral("(status=%1)and").arg(status) + orders
                                          + QStringLiteral(" group by id_comp"));
        for (int i = 0; i < r.recordCount(); ++i)
            out.insert(variantToInt(r.row(i).value(0)),
                       PositionSums{variantToDouble(r.row(i).value(1)), variantToDouble(r.row(i).value(2)),
                                    variantToDouble(r.row(i).value(3))});
        return out;
    };
    auto sumOf = [&](const QHash<int, PositionSums> &grouped, int kind, int status, int id) {
        return context.perRowStatements ? sums(kind, status, id).value(id) : grouped.value(id);
    };

    int number = 0;
    auto money = [](double v) { return CommaFixed(v, 2); };
    auto line = [&](const QString &name, const Figures &f, bool works) {
        QVariantList row{QString::number(++number), name, QVariant(), QVariant(), QVariant(), QVariant()};
        if (f.quantity > 0) {
            row[2] = money(f.quantity);
            row[3] = money(works ? 0.0 : f.purchase);
            row[4] = money(f.sale);
            row[5] = money(f.sale - (works ? 0.0 : f.purchase));
        }
        sheet.block.append(row);
    };
    auto total = [&](const Figures &f, bool works) {
        sheet.block.append(QVariantList{QStringLiteral(" "), context.text(kTextTotal), money(f.quantity),
                                        money(works ? 0.0 : f.purchase), money(f.sale),
                                        money(f.sale - (works ? 0.0 : f.purchase))});
    };
    auto header = [&](const QString &first, int title, const QString &unit, bool works) {
        sheet.block.append(QVariantList{first, context.text(title), unit,
                                        works ? QString() : context.text(1354), context.text(1647), context.text(1648)});
    };

    // Film by texture and colour.
    RowSet pairs = context.Query(QStringLiteral("select distinct components.id_faktura,components.id_color,faktura.name,"
                                                "mcolor.name from (components inner join faktura on faktura.id_server="
                                                "components.id_faktura) inner join mcolor on mcolor.id_server="
                                                "components.id_color where ")
                                 + rowsOf(1) + QStringLiteral(" order by 3, 4, 1, 2"));
    if (!pairs.isEmpty()) {
        context.Progress(0);
        RowSet stock = context.Query(QStringLiteral("select id_faktura,id_color,id_comp,sprice2 from components where ")
                                     + rowsOf(1) + QStringLiteral(" order by id_faktura, id_comp"));
        const QHash<int, PositionSums> live = context.perRowStatements ? QHash<int, PositionSums>{} : sums(1, 0, 0);
        header(context.text(919), 207, context.text(302) + u',' + context.text(445), false);
        Figures section;
        for (int p = 0; p < pairs.recordCount(); ++p) {
            const int texture = variantToInt(pairs.row(p).value(0));
            const int colour = variantToInt(pairs.row(p).value(1));
            const int f = context.catalog.IndexOfFactura(texture);
            const double width = f >= 0 ? context.catalog.Factura(f).sfakt : 1.0;
            const QString name = (f >= 0 ? context.catalog.Factura(f).displayname : QString()) + QStringLiteral(" - ")
                                 + variantToString(pairs.row(p).value(3));
            Figures fig;
            for (int b = 0; b < stock.recordCount(); ++b) {
                if (variantToInt(stock.row(b).value(0)) != texture || variantToInt(stock.row(b).value(1)) != colour)
                    continue;
                const int id = variantToInt(stock.row(b).value(2));
                const PositionSums s = sumOf(live, 1, 0, id);
                if (s.spisan > 0) {
                    fig.quantity += s.spisan * width * 0.01;
                    fig.purchase += s.spisan * variantToDouble(stock.row(b).value(3)) * width * 0.01;
                    fig.sale += s.priced;
                }
            }
            line(name, fig, false);
            if (fig.quantity > 0) {
                section.quantity += fig.quantity;
                section.purchase += fig.purchase;
                section.sale += fig.sale;
            }
        }
        total(section, false);
    }

    // Harpoon, components and extra works by article name.
    auto articles = [&](int kind, int title, bool works) {
        const QString onlyHarpoon = kind == 2 ? QStringLiteral("(components.typecomp=2)and") : QString();
        RowSet names = context.Query(QStringLiteral("select distinct components.namecomp from components where ")
                                     + onlyHarpoon + rowsOf(kind) + QStringLiteral(" order by components.namecomp"));
        if (names.isEmpty())
            return;
        context.Progress(0);
        RowSet stock = context.Query(QStringLiteral("select id_comp,sprice2,namecomp from components where ") + onlyHarpoon
                                     + rowsOf(kind) + QStringLiteral(" order by id_comp"));
        QHash<int, PositionSums> live, outweighed;
        if (!context.perRowStatements) {
            live = sums(kind, 0, 0);
            if (!works)
                outweighed = sums(kind, 3, 0);
        }
        header(QString(), title, context.text(302), works);
        Figures section;
        for (int i = 0; i < names.recordCount(); ++i) {
            const QString name = variantToString(names.row(i).value(0));
            Figures fig;
            for (int b = 0; b < stock.recordCount(); ++b) {
                if (variantToString(stock.row(b).value(2)) != name)
                    continue;
                const int id = variantToInt(stock.row(b).value(0));
                const PositionSums minus = works ? PositionSums{} : sumOf(outweighed, kind, 3, id);
                const PositionSums plus = sumOf(live, kind, 0, id);
                if (plus.spisan > 0) {
                    const double net = plus.spisan - minus.spisan;
                    fig.quantity += net;
                    fig.purchase += net * variantToDouble(stock.row(b).value(1));
                    fig.sale += plus.amount - minus.amount;
                }
            }
            line(name, fig, works);
            section.quantity += fig.quantity;
            section.purchase += fig.purchase;
            section.sale += fig.sale;
        }
        total(section, works);
    };
    articles(2, 191, false);
    articles(3, 1034, false);
    articles(4, 1031, true);
    return sheet;
}

} // namespace vls::documents::reports
