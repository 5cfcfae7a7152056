// Loading the in-memory catalogue of a large catalogue (10,000 textures, 50,000
// colours, 50,000 texture-colour links) from an SQLite file, and the lookups by
// identifier that grids run once per row.
#include "bench/support/figures.h"
#include "catalog/catalogcache.h"

#include "platform/database.h"
#include "platform/schema/schemabuilder.h"
#include "platform/transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

// Fill numbers the rows of each table from 1 up to these counts, and the links and the lookup
// loops in main rely on those unbroken ranges.
constexpr int kTextures = 10000;
constexpr int kColours = 50000;
constexpr int kLinks = 50000;
constexpr int kCatalogs = 20;

// The fixed seed gives the same data on every start. Widths, colour codes and link colours draw
// from one generator in turn, so an added or moved draw changes all values after it.
void Fill(vls::Database& db) {
  QRandomGenerator rng(7);
  vls::Transaction tx(db);
  for (int c = 1; c <= kCatalogs; ++c)
    db.exec("INSERT INTO catalog (id_server, namecatalog, status) VALUES (?, ?, 0)",
            {c, QStringLiteral("Catalog %1").arg(c)});
  const double widths[] = {150, 200, 270, 320, 360, 500};
  for (int t = 1; t <= kTextures; ++t) {
    const double w = widths[rng.bounded(6)];
    // Every 50th texture gets status 1, 200 in all. Catalogue numbers stay within 1 to 20: texture
    // 19 goes to 20 and texture 20 to 1.
    db.exec(
        "INSERT INTO faktura (id_server, name, sfakt, kpr, price, priced, status, id_basecatalog, vfakt) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)",
        {t, QStringLiteral("Texture %1 %2").arg(t).arg(int(w)), w, 7.0, 10.0 + t % 90, 8.0 + t % 70,
         t % 50 == 0 ? 1 : 0, 1 + t % kCatalogs});
  }
  for (int c = 1; c <= kColours; ++c)
    db.exec("INSERT INTO mcolor (id_server, name, cod, status) VALUES (?, ?, ?, 0)",
            {c, QStringLiteral("Colour %1").arg(c), int(rng.bounded(0x1000000))});
  // Textures are taken in turn, so each gets five links, while colours are random and may repeat.
  // Since 40 divides 10,000, the status 1 links gather on the same textures: links 40, 10040,
  // 20040, 30040 and 40040 all belong to texture 40.
  for (int l = 1; l <= kLinks; ++l)
    db.exec("INSERT INTO faktwc (id_server, id_faktura, id_color, status, typechange) VALUES (?, ?, ?, ?, 0)",
            {l, 1 + (l - 1) % kTextures, 1 + int(rng.bounded(kColours)), l % 40 == 0 ? 1 : 0});
  tx.commit();
}

using vls::bench::Median;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_catalog"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("catalog.db")))) {
    std::fprintf(stderr, "%s\n", qPrintable(db.errorText()));
    return 1;
  }
  vls::schema::CreateMissing(db);
  Fill(db);

  // The same object takes all nine loads, so only the first starts from an empty catalogue, and
  // the lookups below use what the last one left.
  CDataCatalog data;
  // Wall time, and the processor time of this process, which a busy machine
  // inflates less.
  std::vector<double> loads, cpu;
  for (int run = 0; run < 9; ++run) {
    QElapsedTimer t;
    t.start();
    // Read after the timer starts and again before the timer is read, so the processor time covers
    // a span inside the wall time.
    const std::clock_t c0 = std::clock();
    catalog::LoadCatalogCache(db, data, QStringLiteral("All catalogs"));
    cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
    loads.push_back(t.nsecsElapsed() / 1e6);
  }
  vls::bench::PrintFigure("catalog_cache_load_median", Median(loads), "ms");
  vls::bench::PrintFigure("catalog_cache_load_min", *std::min_element(loads.begin(), loads.end()), "ms");
  vls::bench::PrintFigure("catalog_cache_load_cpu_median", Median(cpu), "ms");

  // Lookups as the grids run them: every texture and colour by identifier.
  std::vector<double> lookups;
  // Summing the hits gives the lookups a result that is used at the end, so the compiler cannot
  // discard the loops as dead code.
  long long found = 0;
  for (int run = 0; run < 7; ++run) {
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= kTextures; ++i) found += data.IndexOfFactura(i) >= 0;
    for (int i = 1; i <= kColours; ++i) found += data.IndexOfColor(i) >= 0;
    // Each sample is the mean over 60,000 lookups, loop overhead included, because one lookup is
    // too short to time alone.
    lookups.push_back(double(t.nsecsElapsed()) / (kTextures + kColours));
  }
  vls::bench::PrintFigure("catalog_lookup_median", Median(lookups), "ns");
  vls::bench::PrintFigure("catalog_textures", data.FacturaCount(), "rows", 0);
  vls::bench::PrintFigure("catalog_colours", data.ColorCount(), "rows", 0);
  vls::bench::PrintFigure("catalog_links", data.JointCount(), "rows", 0);
  // The exit code is 1 only when no lookup in any run found a row, as with a catalogue that loaded
  // empty.
  return found > 0 ? 0 : 1;
}
