// The dealers' ceilings report: dealer by dealer the filtered orders with
// their ceiling figures, harpoon length, cost (stock material plus the
// order's stored cost amounts), price, payment state and margin, and a
// totals row.

#include "documents/reports/reports.h"
#include "documents/reports/materialcost.h"

#include "catalog/datacatalog.h"
#include "platform/database.h"
#include "platform/daynumber.h"
#include "platform/rowset.h"

#include <QHash>

namespace vls::documents::reports {

namespace {

constexpr int kDealerWidth = 16;

} // namespace

ReportSheet ReportOrdersDealers(const ReportFilter &filter, ReportContext &context)
{
    FilterTexts texts;
    ReportSheet sheet = NewSheet(ReportKind::OrdersDealers, filter, context, texts);
    const QString &w = texts.clause;

    RowSet dealers = context.Query(QStringLiteral("SELECT distinct client.id_server,client.nik from zakaz inner join "
                                                  "client on client.id_server=zakaz.id_client where ")
                                   + w + QStringLiteral(" order by client.nik, client.id_server"));
    if (dealers.isEmpty()) {
        sheet.produce = false;
        return sheet;
    }
    context.Progress(0);
    const QString orderSql = QStringLiteral(
        "SELECT zakaz.id_client,nik,zakdate,numzaks,id_faktura,id_color,sopl,splenm,dang,allprice,zakaz.id_zakaz,"
        "susad,stateopl,fmultfakt,partm,dvers,lprezerv,lisp from (zakaz INNER JOIN statuszak ON "
        "zakaz.nsatzak = statuszak.id_statzak) where (");

    // The grouped form: every order and every bound position at once.
    QHash<int, QList<QVariantList>> ordersOf;
    QHash<int, OrderMaterial> materials;
    if (!context.perRowStatements) {
        RowSet all = context.Query(orderSql + w + QStringLiteral(") order by zakaz.id_client, zakdate, zakaz.id_zakaz"));
        for (int i = 0; i < all.recordCount(); ++i)
            ordersOf[variantToInt(all.row(i).value(0))].append(all.row(i));
        RowSet positions = context.Query(QStringLiteral("SELECT speccomp.id_zakaz,") + kStockPositionColumns + kStockPositionJoin
                                         + QStringLiteral("(speccomp.id_zakaz in (select id_zakaz from zakaz where ") + w
                                         + QStringLiteral(")) order by speccomp.id_zakaz, speccomp.id_index"));
        for (int i = 0; i < positions.recordCount(); ++i)
            AddStockPosition(materials[variantToInt(positions.row(i).value(0))], positions.row(i), 1,
                             BatchTextureWidth(positions.row(i), 1, context.catalog));
    }

    double totals[kDealerWidth + 1] = {};
    int number = 1;
    const int n = dealers.recordCount();
    for (int i = 0; i < n; ++i) {
        context.Progress(i * 100 / n);
        const int dealer = variantToInt(dealers.row(i).value(0));
        if (dealer <= 0)
            continue;
        QVariantList head(kDealerWidth, QStringLiteral(" "));
        head[0] = variantToString(dealers.row(i).value(1));
        sheet.block.append(head);
        QList<QVariantList> orders;
        if (context.perRowStatements) {
            RowSet r = context.Query(orderSql + w
                                     + QStringLiteral(")and(zakaz.id_client=%1) order by zakdate, zakaz.id_zakaz").arg(dealer));
            for (int k = 0; k < r.recordCount(); ++k)
                orders.append(r.row(k));
        } else {
            orders = ordersOf.value(dealer);
        }
        for (const QVariantList &o : orders) {
            const int id = variantToInt(o.value(10));
            OrderMaterial m;
            if (variantToInt(o.value(14)) == 0) {
                if (context.perRowStatements) {
                    RowSet p = context.Query(QStringLiteral("SELECT ") + kStockPositionColumns + kStockPositionJoin
                                             + QStringLiteral("(speccomp.id_zakaz=%1) order by speccomp.id_index").arg(id));
                    for (int k = 0; k < p.recordCount(); ++k)
                        AddStockPosition(m, p.row(k), 0, BatchTextureWidth(p.row(k), 0, context.catalog));
                } else {
                    m = materials.value(id);
                }
            } else {
                m = OrderMaterial{};
            }
            const double cost = variantToInt(o.value(14)) == 0
                                    ? m.cost + variantToDouble(o.value(16)) + variantToDouble(o.value(17))
                                    : 0.0;
            if (variantToInt(o.value(14)) != 0)
                m.harpoon = 0;
            QString texture = QStringLiteral(" ");
            QString colour = QStringLiteral(" ");
            const int f = context.catalog.IndexOfFactura(variantToInt(o.value(4)));
            if (f >= 0) {
                texture = context.catalog.Factura(f).displayname;
                const int c = context.catalog.IndexOfColor(variantToInt(o.value(5)));
                if (c >= 0)
                    colour = context.catalog.Color(c).name;
            }
            const int state = variantToInt(o.value(12));
            const QString paid = PaymentStateText(state, context.text);
            const double allprice = variantToDouble(o.value(9));
            QVariantList row(kDealerWidth);
            row[0] = QStringLiteral(" ");
            row[1] = number++;
            // The order date as the report texts show dates (the templates carry no cell formats).
            const double day = variantToDouble(o.value(2));
            row[2] = day > 0 ? ReportDate(vls::dateFromDayNumber(day)) : QStringLiteral(" ");
            row[3] = OrderLabel(variantToInt(o.value(13)) != 0, variantToString(o.value(1)), variantToString(o.value(3)),
                                variantToString(o.value(15)));
            row[4] = texture;
            row[5] = colour;
            const double figures[] = {variantToDouble(o.value(6)), variantToDouble(o.value(7)),
                                      variantToDouble(o.value(11)), m.harpoon, variantToDouble(o.value(8)), cost,
                                      allprice};
            for (int k = 0; k < 7; ++k) {
                row[6 + k] = figures[k];
                totals[6 + k] += figures[k];
            }
            row[13] = paid;
            row[14] = allprice - cost;
            totals[14] += allprice - cost;
            row[15] = QStringLiteral(" ");
            sheet.block.append(row);
        }
    }
    QVariantList last(kDealerWidth, QStringLiteral(" "));
    last[0] = context.text(kTextTotal);
    for (int k : {6, 7, 8, 9, 10, 11, 12, 14})
        last[k] = totals[k];
    sheet.block.append(last);
    return sheet;
}

} // namespace vls::documents::reports
