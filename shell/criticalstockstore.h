#pragma once
// What the start-up's critical-stock check reads: the batches a store holds,
// summed per film colour and per article, and the live texture colours and
// articles with their critical amounts.

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace vls {
class Database;
}

namespace vls::shell {

// The live batches of one key in a store and the length (amount) they have left.
struct BatchesLeft {
  int count = 0;
  double left = 0.0;
};

// The store's live film batches (typecomp 1) per (id_faktura, id_color).
QHash<std::pair<int, int>, BatchesLeft> FilmBatchesLeft(Database& db, int storeId);
// The store's live batches of every article per id_compname.
QHash<int, BatchesLeft> ArticleBatchesLeft(Database& db, int storeId);

// A live colour of a live texture with the colour's critical stock.
struct ColourCritical {
  int textureId = 0, colourId = 0;
  QString texture, colour;
  double critical = 0.0;
};
// Every live colour link of a live texture and colour, by texture and colour name.
std::vector<ColourCritical> ColourCriticals(Database& db);

// A harpoon (typecomp 2) or component (3) article of the catalogue.
struct ArticleCritical {
  int id = 0;
  QString name;
  double critical = 0.0;
  bool harpoon = false;
};
// Every harpoon and component article (status 5), by name.
std::vector<ArticleCritical> ArticleCriticals(Database& db);

}  // namespace vls::shell
