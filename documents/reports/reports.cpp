#include "documents/reports/reports.h"

namespace vls::documents::reports {

const ReportDefinition &Definition(ReportKind kind)
{
    static const ReportDefinition list[] = {
        {ReportKind::OrdersSpec, QStringLiteral("заказы_спецификации.xlsx"), QStringLiteral("orders_specification.xlsx"), 9,
         ReportOrdersSpec},
        {ReportKind::Textures, QStringLiteral("фактуры.xlsx"), QStringLiteral("textures.xlsx"), 11, ReportTextures},
        {ReportKind::TexturesDealer, QStringLiteral("фактура_дилер.xlsx"), QStringLiteral("textures_dealer.xlsx"), 8,
         ReportTexturesDealer},
        {ReportKind::Components, QStringLiteral("комплектующие.xlsx"), QStringLiteral("components.xlsx"), 8,
         ReportComponents},
    };
    for (const ReportDefinition &d : list)
        if (d.kind == kind)
            return d;
    return list[0];
}

ReportSheet NewSheet(ReportKind kind)
{
    const ReportDefinition &d = Definition(kind);
    ReportSheet sheet;
    sheet.templateRu = d.templateRu;
    sheet.templateEn = d.templateEn;
    sheet.blockRow = d.blockRow;
    return sheet;
}

} // namespace vls::documents::reports
