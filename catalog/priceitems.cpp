#include "catalog/priceitems.h"

#include "catalog/pricepages.h"

#include "platform/numtext.h"
#include "platform/rowset.h"

namespace catalog {

ItemDialogLayout ItemLayoutFor(int page, bool builtIn) {
  ItemDialogLayout l;
  switch (page) {
    case kFilmPage:
      l.nameEditable = false;
      break;
    case kHarpoonPage:
      l.critical = true;
      l.harpoonKind = true;
      break;
    case kComponentsPage:
      l.critical = true;
      l.componentType = true;
      break;
    case kExtraWorksPage:
      l.nameEditable = !builtIn;
      l.workshopRate = true;
      l.mountingRate = true;
      break;
    case kMountingPage:
      l.nameEditable = !builtIn;
      l.wholesale = false;
      l.mountingRate = true;
      break;
    case kMaterialsPage:
      l.critical = true;
      break;
    case kRatesPage:
      l.wholesale = false;
      l.workshopRate = true;
      break;
    default:
      break;
  }
  return l;
}

PriceValues ItemValues(int page, const ItemFields& f) {
  const ItemDialogLayout l = ItemLayoutFor(page, false);
  PriceValues v;
  v.insert(QStringLiteral("namecomp"), TypedText(f.name));
  v.insert(QStringLiteral("codok"), TypedText(f.codok));
  v.insert(QStringLiteral("edizmer"), TypedText(f.unit));
  if (l.retail) v.insert(QStringLiteral("sprice"), TypedPrice(f.retail));
  if (l.wholesale) v.insert(QStringLiteral("sprice1"), TypedPrice(f.wholesale));
  if (l.workshopRate) v.insert(QStringLiteral("sprice2"), TypedPrice(f.workshopRate));
  if (l.mountingRate) v.insert(QStringLiteral("sprice3"), TypedPrice(f.mountingRate));
  if (l.critical) v.insert(QStringLiteral("kritost"), TypedNumber(f.critical));
  if (l.harpoonKind) v.insert(QStringLiteral("id_faktura"), f.harpoonKind);
  if (l.componentType) v.insert(QStringLiteral("typecompl"), f.componentType);
  // Only what the kind keeps.
  const QStringList& keep = EditableColumns(KindOfPage(page));
  for (auto it = v.begin(); it != v.end();) it = keep.contains(it.key()) ? std::next(it) : v.erase(it);
  return v;
}

PriceValues MarkupValues(const MarkupFields& f) {
  return {{QStringLiteral("namecomp"), TypedText(f.name)},
          {QStringLiteral("sprice"), TypedPrice(f.value)},
          {QStringLiteral("sprice4"), double(f.appliesTo)}};
}

QString NumberBoxText(const QVariant& value) {
  return value.isNull() ? QString() : vls::FloatToSqlText(vls::variantToDouble(value));
}

}  // namespace catalog
