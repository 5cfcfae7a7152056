#include "catalog/catalogcache.h"

#include "platform/database.h"

namespace catalog {

namespace {

// Names sort without regard to case, as the lists of the system always did.
QString ByText(const vls::Database &db, const QString &column)
{
    return db.dialect().lower(column) + QStringLiteral(", ") + column;
}

} // namespace

PickerItems LoadCatalogCache(vls::Database &db, CDataCatalog &data, const QString &allCatalogsText)
{
    data.Clear();
    PickerItems catalogs;

    vls::RowSet rs = db.query(QStringLiteral("SELECT id_index, id_server, status, namecatalog FROM catalog ORDER BY ")
                              + ByText(db, QStringLiteral("namecatalog")));
    data.AddCatalog(0, 0, 0, allCatalogsText);
    catalogs.append(PickerItem{allCatalogsText, 0});
    for (rs.first(); !rs.eof(); rs.next()) {
        const QString name = rs.asString(QStringLiteral("namecatalog"));
        const int id = rs.asInt(QStringLiteral("id_server"));
        const int status = rs.asInt(QStringLiteral("status"));
        if (status == 0)
            catalogs.append(PickerItem{name, id});
        data.AddCatalog(rs.asInt(QStringLiteral("id_index")), id, status, name);
    }

    rs = db.query(QStringLiteral("SELECT id_color, id_server, status, cod, name FROM mcolor ORDER BY ")
                  + ByText(db, QStringLiteral("name")));
    for (rs.first(); !rs.eof(); rs.next())
        data.AddColor(rs.asInt(QStringLiteral("id_color")), rs.asInt(QStringLiteral("id_server")),
                      rs.asInt(QStringLiteral("status")), rs.asInt(QStringLiteral("cod")),
                      rs.asString(QStringLiteral("name")));

    rs = db.query(QStringLiteral("SELECT id_faktura, id_server, status, sfakt, kpr, price, priced, "
                                 "id_basecatalog, name FROM faktura ORDER BY ")
                  + ByText(db, QStringLiteral("name")) + QStringLiteral(", sfakt"));
    for (rs.first(); !rs.eof(); rs.next()) {
        const int status = rs.asInt(QStringLiteral("status"));
        const int base = rs.asInt(QStringLiteral("id_basecatalog"));
        const QString name = rs.asString(QStringLiteral("name"));
        if (status == 0)
            data.CheckFacturaNames(base, name);
        data.AddFactura(rs.asInt(QStringLiteral("id_faktura")), rs.asInt(QStringLiteral("id_server")), status,
                        rs.asDouble(QStringLiteral("sfakt")), rs.asDouble(QStringLiteral("kpr")),
                        rs.asDouble(QStringLiteral("price")), rs.asDouble(QStringLiteral("priced")), base, name);
    }

    rs = db.query(QStringLiteral("SELECT faktwc.typechange, faktwc.id_server, faktwc.id_num, faktwc.id_faktura, "
                                 "faktwc.id_color, faktwc.status FROM faktwc "
                                 "INNER JOIN mcolor ON mcolor.id_server = faktwc.id_color "
                                 "INNER JOIN faktura ON faktura.id_server = faktwc.id_faktura ORDER BY ")
                  + ByText(db, QStringLiteral("faktura.name")) + QStringLiteral(", ")
                  + ByText(db, QStringLiteral("mcolor.name")));
    for (rs.first(); !rs.eof(); rs.next()) {
        const int status = rs.asInt(QStringLiteral("status"));
        const int texture = rs.asInt(QStringLiteral("id_faktura"));
        const int colour = rs.asInt(QStringLiteral("id_color"));
        if (status == 0)
            data.CheckFacturaColors(texture, colour);
        data.AddCatalogJoint(rs.asInt(QStringLiteral("id_num")), rs.asInt(QStringLiteral("id_server")), texture,
                             colour, rs.asInt(QStringLiteral("typechange")), status);
    }

    data.CheckFacturaData();
    return catalogs;
}

PickerItems LoadClientCache(vls::Database &db, CDataCatalog &data)
{
    vls::RowSet rs = db.query(QStringLiteral("SELECT id_client, id_server, nik, name, company, status, ulica FROM client "
                                             "WHERE status=0 AND id_server>0 AND typeclient<>1 ORDER BY ")
                              + ByText(db, QStringLiteral("nik")));
    data.ClearClients();
    const QString blank = QStringLiteral(" ");
    data.AddClient(0, 0, 0, blank, blank, blank);
    PickerItems clients{PickerItem{blank, 0}};
    for (rs.first(); !rs.eof(); rs.next()) {
        const QString name = rs.asString(QStringLiteral("name"));
        if (QString::compare(name, blank, Qt::CaseSensitive) <= 0)
            continue;
        const int id = rs.asInt(QStringLiteral("id_server"));
        clients.append(PickerItem{name, id});
        data.AddClient(rs.asInt(QStringLiteral("id_client")), id, rs.asInt(QStringLiteral("status")), name,
                       rs.asString(QStringLiteral("company")), rs.asString(QStringLiteral("ulica")));
    }
    return clients;
}

} // namespace catalog
