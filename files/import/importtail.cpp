#include "files/import/importtail.h"

#include "catalog/clientname.h"
#include "catalog/datacatalog.h"
#include "files/import/importclients.h"
#include "files/import/importstore.h"
#include "files/import/linkedorders.h"
#include "construct/cut/ordercut.h"
#include "files/import/orderinsert.h"
#include "files/import/orderpictures.h"
#include "files/import/partrecords.h"
#include "files/import/valueprep.h"
#include "orders/store/orderstore.h"
#include "orders/ordernumbering.h"
#include "platform/numtext.h"
#include "platform/rowset.h"
#include "platform/settings.h"
#include "platform/transaction.h"
#include "clients/textids.h"
#include "files/import/textids.h"
#include "texts/texttable.h"
#include "platform/records/client.h"
#include "platform/records/faktura.h"
#include "platform/records/mcolor.h"
#include "platform/records/faktwc.h"
#include "platform/records/zakaz.h"

namespace client = vls::records::client;
namespace faktura = vls::records::faktura;
namespace faktwc = vls::records::faktwc;
namespace mcolor = vls::records::mcolor;
namespace zakaz = vls::records::zakaz;

namespace vls::files::import {

namespace {

// Lines of the order-file layout the binding steps read and write.
constexpr int LineClientKey = 2;
constexpr int LineTexture = 4;
constexpr int LineColour = 7;
constexpr int LineCompany = 21;
constexpr int LineNick = 22;
constexpr int LineStreet = 24;
constexpr int LineCity = 26;
constexpr int LineEmail = 29;
constexpr int LinePhone = 30;
constexpr int LineTextureName = 36;
constexpr int LineTextureWidth = 38;
constexpr int LineColourName = 40;
constexpr int LineClientName = 97;

// Shorter lists are no order: the short insert reads lines up to 46.
constexpr int FewestLines = 47;

// The plain text a line shows in an edit: a text's text, a number as written,
// nothing for null.
QString PlainText(const ImportValue& v) { return v.isNull() ? QString() : v.text().trimmed(); }

// The nick a file names, placeholders and empty nicks being none.
QString FileNick(const ImportValueLines& lines) {
  const ImportValue v = lines.at(LineNick);
  if (!v.isText()) return QString();
  const QString nik = v.text();
  return IsPlaceholderNick(nik) ? QString() : nik;
}

std::optional<QString> ChooseReplacementTexture(ImportContext& ctx, const QString& name, const QString& width) {
  const vls::RowSet rows = LiveTextureWidths(ctx.db);
  ReplacementRequest request;
  request.caption = ctx.Text(txt::TexturesLoading, QStringLiteral("Загрузка фактуры"));
  request.heading = ctx.Text(txt::OrderTexture, QStringLiteral("В загружаемом заказе задана фактура"));
  request.named = name + u'(' + width + u')';
  request.replace = ctx.Text(txt::ReplaceBy, QStringLiteral("Заменить на"));
  for (int i = 0; i < rows.recordCount(); ++i)
    request.items << TextureListItem(faktura::name.valueAt(rows, i).toString(), faktura::sfakt.valueAt(rows, i));
  const std::optional<int> chosen = ctx.chooser.ChooseTexture(request);
  if (!chosen || *chosen < 0 || *chosen >= rows.recordCount()) return std::nullopt;
  return faktura::id_server.valueAt(rows, *chosen).toString();
}

struct ColourChoice {
  qint64 id = 0;
  QString name;
};

std::optional<ColourChoice> ChooseReplacementColour(ImportContext& ctx, const ImportValue& texture,
                                                    const ImportValue& colour) {
  const QVariant textureId = BoundFor(zakaz::id_faktura, texture);
  const vls::RowSet rows = LiveColoursOfTexture(ctx.db, textureId);
  ReplacementRequest request;
  request.caption = ctx.Text(txt::ColorsLoading, QStringLiteral("Загрузка цвета"));
  request.heading = ctx.Text(txt::OrderColor, QStringLiteral("В загружаемом заказе задан цвет"));
  request.named = colour.isNull() ? QString() : colour.text();
  request.replace = ctx.Text(txt::Replace, QStringLiteral("Заменить на"));
  for (int i = 0; i < rows.recordCount(); ++i) request.items << mcolor::name.valueAt(rows, i).toString();
  const std::optional<int> chosen = ctx.chooser.ChooseColour(request);
  if (!chosen || *chosen < 0 || *chosen >= rows.recordCount()) return std::nullopt;
  return ColourChoice{faktwc::id_color.valueAt(rows, *chosen).toLongLong(),
                      mcolor::name.valueAt(rows, *chosen).toString()};
}

bool IsBlankClient(const ImportClientTexts& t) {
  for (const QString* text : {&t.nik, &t.name, &t.company, &t.gorod, &t.ulica, &t.tel, &t.email})
    if (!text->trimmed().isEmpty()) return false;
  return true;
}

}  // namespace

bool IsPlaceholderNick(const QString& nik) {
  const QString n = nik.trimmed();
  return n.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0 ||
         n.compare(QLatin1String("dxf"), Qt::CaseInsensitive) == 0;
}

bool ResolveImportReferences(ImportContext& ctx, ImportState& state) {
  // The client's key stays as the file has it here: the client step looks
  // at the client under that key first and only then at the file's nick, so
  // a nick that another client of the base has (the dealer's own, which
  // every order of the dealer carries) does not take the order from the
  // client its key and name agree on.
  ImportValueLines& lines = state.lines;

  const ImportValue textureName = lines.at(LineTextureName);
  if (!textureName.isNull()) {
    const QString name = textureName.text();
    const double width = vls::LeadingNumber(lines.at(LineTextureWidth).text());
    // The file's texture key decides between textures of one name and width
    // (in two catalogues), as its client key does between clients.
    const int found = ctx.catalog.FindFactura(name, width, lines.at(LineTexture).leadingInt());
    if (found >= 0) {
      lines.set(LineTexture, ImportValue::Integer(ctx.catalog.Factura(found).id_server));
    } else {
      const std::optional<QString> chosen = ChooseReplacementTexture(ctx, name, RawText(lines.at(LineTextureWidth)));
      if (!chosen) return false;
      lines.set(LineTexture, ImportValue::Number(*chosen));
      const std::optional<ColourChoice> colour =
          ChooseReplacementColour(ctx, lines.at(LineTexture), lines.at(LineColourName));
      if (!colour) return false;
      lines.set(LineColour, ImportValue::Integer(colour->id));
      lines.set(LineColourName, ImportValue::Text(colour->name));
    }
  }

  const ImportValue colourName = lines.at(LineColourName);
  if (colourName.isNull()) return true;
  const QVariant textureId = BoundFor(zakaz::id_faktura, lines.at(LineTexture));
  // Of the texture's colours of that name, the one the file names by its key
  // first, then the oldest link.
  const QVariant colour = ColourOfTextureNamed(ctx.db, textureId, colourName.text(), lines.at(LineColour).leadingInt());
  if (!colour.isNull()) {
    lines.set(LineColour, ImportValue::Integer(colour.toLongLong()));
    return true;
  }
  const std::optional<ColourChoice> chosen = ChooseReplacementColour(ctx, lines.at(LineTexture), colourName);
  if (!chosen) return false;
  lines.set(LineColour, ImportValue::Integer(chosen->id));
  return true;
}

bool ChooseImportClient(ImportContext& ctx, ImportState& state) {
  ImportValueLines& lines = state.lines;
  ClientRequest request;
  ImportClientList clients(ctx.db);
  clients.Find();
  request.clients = &clients;
  // A drawing names no client: the nick and company its reader puts in are
  // placeholders, and the new order takes no client texts from them.
  for (int line : {LineNick, LineCompany})
    if (lines.at(line).isText() && IsPlaceholderNick(lines.at(line).text())) lines.set(line, ImportValue::Null());
  ImportClientTexts& typed = request.typed;
  typed.name = PlainText(state.clientName);
  typed.nik = FileNick(lines).trimmed();
  typed.company = PlainText(lines.at(LineCompany));
  typed.gorod = PlainText(lines.at(LineCity));
  typed.ulica = PlainText(lines.at(LineStreet));
  typed.tel = PlainText(lines.at(LinePhone));
  typed.email = PlainText(lines.at(LineEmail));
  // The heading names the client as every list does (its nick, else its
  // name, else its company), with a company of its own beside it; a file
  // that names none (a drawing) says so.
  const QString named = catalog::ClientDisplayName(typed.nik, typed.name, typed.company);
  request.heading = named.isEmpty()
                        ? ctx.Text(txt::FileNamesNoClient, QStringLiteral("Файл не называет клиента"))
                        : ctx.Text(txt::OrderClient, QStringLiteral("В заказе определен клиент - ")) + named;
  if (!named.isEmpty() && !typed.company.isEmpty() && typed.company != named)
    request.heading += ctx.Text(txt::OrderCompany, QStringLiteral(", компании - ")) + typed.company;

  // The page shown first: the client the file names when the base has it,
  // and no client of the list at all when it has not (OK then takes nobody
  // by mistake).
  int found = 0;  // id_client
  const bool preselect = !(ctx.OwnKeyMode() && ctx.settings.noreset_onload != 0);
  if (preselect)
    found = clients.FindFileClient(
        {lines.at(LineClientKey).leadingInt(), typed.nik, typed.name, typed.company, typed.tel, typed.ulica});
  request.currentRow = found != 0 ? clients.RowOf(found) : -1;
  request.page = request.currentRow >= 0 || !preselect ? ClientRequest::Page::FromBase : ClientRequest::Page::NewClient;

  const std::optional<ClientChoice> choice = ctx.chooser.ChooseClient(request);
  if (!choice) return false;
  if (choice->page == ClientRequest::Page::FromBase) {
    // The chosen client as it is now: one deleted since the list showed it is
    // no client to book the order to.
    if (choice->row < 0 || choice->row >= clients.Count()) return false;
    const ImportClientRow c = clients.Reread(choice->row);
    if (!c.found) return false;
    state.clientKey = c.id_client;
    lines.set(LineClientKey, ImportValue::Integer(c.id_server));
    if (c.id_client != found) {
      // Another client than the file's: the order carries that client's
      // name, company, address and phone, not the file's client's.
      auto orNull = [](const QString& text) {
        return text.trimmed().isEmpty() ? ImportValue::Null() : ImportValue::Text(text);
      };
      const std::pair<int, const QString*> copies[] = {{LineNick, &c.nik},     {LineCompany, &c.company},
                                                       {LineStreet, &c.ulica}, {LineCity, &c.gorod},
                                                       {LineEmail, &c.email},  {LinePhone, &c.tel}};
      for (const auto& [line, text] : copies) lines.set(line, orNull(*text));
      state.clientName = orNull(c.name);
    } else if (!c.nik.isEmpty()) {
      lines.set(LineNick, ImportValue::Text(c.nik));
    }
    return true;
  }

  ImportClientTexts client = choice->typed;
  if (IsPlaceholderNick(client.nik)) client.nik.clear();
  if (IsBlankClient(client)) {
    // Nothing typed is no client: the order stays without one, and no
    // empty row joins the client base.
    state.clientKey = 0;
    lines.set(LineClientKey, ImportValue::Integer(0));
    return true;
  }
  if (!client.nik.isEmpty()) {
    const vls::RowSet same = LiveClientsWithNick(ctx.db, client.nik);
    if (!same.isEmpty() &&
        ctx.chooser.UseExistingClient(
            ctx.Text(TextInformation, QStringLiteral("Информация")),
            ctx.Text(TextUseExistingClient, QStringLiteral("В базе уже введен клиент, использовать его данные?")))) {
      state.clientKey = client::id_client.valueAt(same, 0).toInt();
      lines.set(LineClientKey, ImportValue::Integer(client::id_server.valueAt(same, 0).toLongLong()));
      const std::pair<int, records::Column<QString>> copies[] = {
          {LinePhone, client::tel},    {LineEmail, client::email},     {LineCity, client::gorod},
          {LineStreet, client::ulica}, {LineCompany, client::company}, {LineNick, client::nik}};
      for (const auto& [line, column] : copies) {
        const QString text = column.valueAt(same, 0).toString();
        if (!text.isEmpty()) lines.set(line, ImportValue::Text(text));
      }
      // The order names the client it is booked to.
      const QString name = client::name.valueAt(same, 0).toString();
      if (!name.trimmed().isEmpty()) state.clientName = ImportValue::Text(name);
      return true;
    }
  }
  // The order names the client as it was typed.
  if (!client.name.trimmed().isEmpty()) state.clientName = ImportValue::Text(client.name);
  state.newClient = client;
  return true;
}

namespace {

// A part order of the file, bound and prepared before anything is written.
struct LinkedOrder {
  ImportState state;
  PreparedOrderValues prepared;
};

// The part orders line 110 carries, each bound to the texture and colour of
// this database (the user is asked where it lacks them). False when the user
// gave no replacement; an unreadable text throws ImportDataError.
bool PrepareLinkedOrders(ImportContext& ctx, const ImportState& parent, const PreparedOrderValues& prepared,
                         QList<LinkedOrder>& linked) {
  if (parent.kind != ImportFileKind::OwnOrder || prepared.pointText.size() <= 10) return true;
  QString which;
  const std::optional<QList<ImportValueLines>> texts = ReadLinkedOrderTexts(prepared.pointText, &which);
  if (!texts)
    throw ImportDataError(QString(),
                          ctx.Text(TextDamagedPartOrder, QStringLiteral("Заказ части %1 повреждён.")).arg(which));
  for (const ImportValueLines& lines : *texts) {
    LinkedOrder order;
    order.state.kind = ImportFileKind::OwnOrder;
    order.state.lines = lines;
    if (!ResolveImportReferences(ctx, order.state)) return false;
    // A part order has no parts of its own.
    order.state.spayk = ImportValue::Integer(0);
    order.state.fpoint = ImportValue::Null();
    linked << std::move(order);
  }
  return true;
}

// The part order `order` takes of its ceiling `parent`: its client and the
// client's lines.
ImportState PartOfCeiling(const ImportState& parent, const ImportState& order) {
  ImportState child = order;
  child.clientKey = parent.clientKey;
  child.clientName = parent.clientName;
  for (int line : {2, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33}) child.lines.set(line, parent.lines.at(line));
  return child;
}

// The order rows the writes insert, bound before anything is written: a value
// its column cannot hold refuses the file here (ImportDataError), so that the
// writes, run as the user's action, fail only when the database refuses. The
// new client is not written yet: its lines are taken as its write takes
// them, under key 0 (its own key is a whole number that binds alike).
void CheckImportedValues(const ImportContext& ctx, const ImportState& state, const PreparedOrderValues& prepared,
                         const QList<LinkedOrder>& linked) {
  ImportState parent = state;
  if (parent.newClient) TakeNewClientLines(parent, 0);
  ImportedOrderValues(ctx, parent, prepared);
  const int records = CountLinkedRecords(parent.fpoint.isText() ? parent.fpoint.text() : QString());
  for (int i = 0; i < linked.size() && i < records; ++i) {
    ImportState child = PartOfCeiling(parent, linked[i].state);
    const PreparedOrderValues values = PrepareImportValues(ctx, child);
    ImportedOrderValues(ctx, child, values);
  }
}

// Stores the part orders as orders of the parent's client and number, and
// points the parent's part records at them. A part record the file brings
// no part order for names none: its keys are those of the database that
// wrote the file, which here may be another order's.
void StoreLinkedOrders(ImportContext& ctx, const ImportState& parent, int parentId, const OrderNumbering& numbering,
                       QList<LinkedOrder>& linked, QStringList& warnings) {
  const QString fpoint = parent.fpoint.isText() ? parent.fpoint.text() : QString();
  const int records = CountLinkedRecords(fpoint);
  if (linked.isEmpty() && records == 0) return;
  QList<std::pair<qint64, qint64>> keys;
  // The part orders are dated as their ceiling, as a division and a copy date
  // them: the list shows the ceiling with its parts in their order.
  const QVariant ceilingDate = ImportedOrderDate(ctx.db, parentId);
  for (LinkedOrder& order : linked) {
    if (keys.size() >= records) break;  // no part record is left to name it
    ImportState& child = order.state;
    child = PartOfCeiling(parent, child);
    order.prepared = PrepareImportValues(ctx, child);
    const int id = InsertImportedOrder(ctx, child, order.prepared);
    const int serverKey = ctx.OwnKeyMode() ? id : 0;
    vls::orders::OrderStore(ctx.db).SetImportedPartKeys(
        id, numbering.number, numbering.numberText.isEmpty() ? QVariant() : QVariant(numbering.numberText), serverKey);
    if (!ceilingDate.isNull()) vls::orders::OrderStore(ctx.db).SetPartDate(id, ceilingDate);
    LinkSpecificationRows(ctx.db, id, serverKey);
    // The file brings a part's cut without its figures (area to pay, film):
    // they are laid now, so that the ceiling prices its parts at once.
    vls::cut::StoreFiguresOfStoredOrder(ctx.db, id, ctx.settings);
    const PictureImport pictures = ImportOrderPictures(ctx.db, id, order.prepared.pictureText);
    if (!pictures.warnings.isEmpty())
      warnings << ctx.Text(TextPictureSkipped, QStringLiteral("Картинки заказа не загружены:")) + u' ' +
                      pictures.warnings.join(QStringLiteral(", "));
    keys << std::pair<qint64, qint64>{id, serverKey};
  }
  const qsizetype loaded = keys.size();
  while (keys.size() < records) keys << std::pair<qint64, qint64>{0, 0};
  vls::orders::OrderStore(ctx.db).SetPartsRecord(parentId, PointLinkedRecords(fpoint, keys));
  if (loaded < linked.size())
    warnings << ctx.Text(TextLinkedOrdersSkipped, QStringLiteral("Связанные заказы файла не загружены."));
}

}  // namespace

ImportOutcome RunImportTail(ImportContext& ctx, ImportFileKind kind, ImportValueLines lines) {
  ImportOutcome outcome;
  ImportState state;
  state.kind = kind;
  state.lines = std::move(lines);
  state.clientName = state.lines.has(LineClientName) ? state.lines.at(LineClientName) : ImportValue::Null();
  if (state.lines.size() < FewestLines) {
    outcome.result = ImportOutcome::Result::Refused;
    return outcome;
  }
  try {
    if (!ResolveImportReferences(ctx, state) || !ChooseImportClient(ctx, state)) return outcome;  // cancelled
    PrepareImportPartTexts(state);
    ConvertDesignerDrawingText(state);
    const PreparedOrderValues prepared = PrepareImportValues(ctx, state);
    QList<LinkedOrder> linked;
    if (!PrepareLinkedOrders(ctx, state, prepared, linked)) return outcome;  // cancelled

    CheckImportedValues(ctx, state, prepared, linked);

    int orderId = 0;
    PictureImport pictures;
    QStringList linkedWarnings;
    const auto writes = [&] {
      vls::Transaction tx(ctx.db);
      vls::orders::LockNumbering(ctx.db);
      CreateImportClient(ctx, state);
      orderId = InsertImportedOrder(ctx, state, prepared);
      const OrderNumbering numbering = NumberImportedOrder(ctx, state, orderId);
      LinkSpecificationRows(ctx.db, orderId, numbering.serverKey);
      pictures = ImportOrderPictures(ctx.db, orderId, prepared.pictureText);
      StoreLinkedOrders(ctx, state, orderId, numbering, linked, linkedWarnings);
      tx.commit();
    };
    if (!ctx.runWrites)
      writes();
    else if (!ctx.runWrites(writes))
      return ImportOutcome();  // not stored; the failure was told
    outcome.clientCreated = state.newClient.has_value();

    outcome.result = ImportOutcome::Result::Imported;
    outcome.orderId = orderId;
    outcome.recheckSeamPair = state.recheckSeamPair;
    outcome.picturesRan = pictures.ran;
    if (!pictures.warnings.isEmpty())
      outcome.warnings << ctx.Text(TextPictureSkipped, QStringLiteral("Картинки заказа не загружены:")) + u' ' +
                              pictures.warnings.join(QStringLiteral(", "));
    outcome.warnings << linkedWarnings;
  } catch (const ImportDataError& e) {
    outcome = ImportOutcome();
    outcome.result = ImportOutcome::Result::Refused;
    outcome.reason = e.reason().isEmpty()
                         ? ctx.Text(TextValueDoesNotFit, QStringLiteral("Поле «%1»: значение «%2» не подходит."))
                               .arg(e.column(), e.value())
                         : e.reason();
    outcome.reasonTellsWhatToDo = e.reasonTellsWhatToDo();
  }
  return outcome;
}

}  // namespace vls::files::import
