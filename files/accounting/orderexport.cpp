#include "files/accounting/orderexport.h"

#include "catalog/clientname.h"
#include "documents/spreadsheet/textids.h"
#include "files/accounting/textids.h"

#include "catalog/datacatalog.h"
#include "files/accounting/exchangefiles.h"
#include "files/accounting/accountingstore.h"
#include "files/accounting/numbertexts.h"
#include "files/accounting/orderxml.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/daynumber.h"
#include "platform/numtext.h"
#include "platform/records/zakaz.h"
#include "platform/rowset.h"
#include "platform/schema/ordersteps.h"
#include "print/sheetgeometry.h"
#include "print/printjobs.h"
#include "print/sheetimages.h"
#include "print/sheetpainters.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

#include <cmath>
#include <exception>
#include <optional>

namespace vls::files::accounting {

namespace zakaz = vls::records::zakaz;

namespace {

using vls::print::SheetKind;

constexpr int HarpoonNone = 3;  // `id_garpun` of an order without harpoon
constexpr TextId TextNoTexture = txt::TextureNotDefined;
constexpr TextId TextNotCut = txt::CuttingNotPrepared;

// A value of the ini file: CR, LF and other control characters would start a
// new key or section, so they are dropped.
QString IniValue(const QString& value) {
  QString out;
  out.reserve(value.size());
  for (const QChar c : value)
    if (c.unicode() >= 0x20 && c.unicode() != 0x7f) out += c;
  return out;
}

// The column's value as text: numbers in the general form, an empty text for null.
template <class C>
QString ColumnText(const RowSet& row, const C& column) {
  const QVariant v = column.value(row);
  if (v.isNull()) return QString();
  switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return variantToString(v);
    default:
      return GeneralColumnText(v);
  }
}

// The number at the start of a text ("1.5cm" gives 1.5); 0 when it does not
// begin with one.
double LeadingNumber(const QString& text) {
  static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
  const QRegularExpressionMatch m = number.match(text);
  return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

// A page the order file names, under the name the page step gives it. Every
// page is named whether or not this export made it: the accounting side
// reads the set of keys as one layout.
QString PagePath(const QString& pagePrefix, const char* word) { return pagePrefix + QLatin1StringView(word); }

// A date column as the date it holds: a day number, or a date written as a
// date or as ISO text by an older writer. Nothing for an unset date (null, 0
// or before the first day of the scale) or one that cannot be read, so it
// never turns into 30 December 1899.
std::optional<QDateTime> StoredDate(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return std::nullopt;
  if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
    const QDateTime t = v.toDateTime();
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
  }
  double day = 0;
  if (v.typeId() == QMetaType::QString) {
    const QString text = v.toString().trimmed();
    day = NumberTextOr(text, 0.0);
    if (day == 0) {
      const QDateTime t = QDateTime::fromString(text, Qt::ISODate);
      return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
    }
  } else {
    bool ok = false;
    day = v.toDouble(&ok);
    if (!ok) return std::nullopt;
  }
  if (!(day >= 1) || !std::isfinite(day)) return std::nullopt;
  return fromDayNumber(day);
}

// Paints one sheet of the order onto pages made by the caller.
class PageSink {
 public:
  virtual ~PageSink() = default;
  // Closes the page `qp` painted so far and opens the next; false when it cannot.
  virtual bool NextPage(QPainter& qp) = 0;
};

// Runs the painter of `kind` on `painter`'s device; an empty kind paints nothing.
void PaintSheet(SheetKind kind, QPainter& qp, PageSink& sink, const vls::print::SheetGeometry& geometry,
                const OrderExportView& view, qint64 idZakaz, int coordinatesPage) {
  const vls::print::SheetPainter* painter = view.painters ? view.painters->Find(kind) : nullptr;
  if (!painter) return;
  PainterCanvas canvas(qp);
  vls::print::SheetPage page;
  page.canvas = &canvas;
  page.geometry = geometry;
  page.printing = true;
  page.orderId = idZakaz;
  page.orderNumber = view.orderNumber;
  page.coordinatesPage = coordinatesPage;
  page.NextPage = [&] { return sink.NextPage(qp); };
  (*painter)(page);
}

// The A4 page at 300 dpi both phases paint on.
vls::print::SheetGeometry PageGeometry() {
  vls::print::SheetGeometry g;
  g.PixelsPerCmX = vls::print::SheetImageDpi / vls::print::CmPerInch;
  g.PixelsPerCmY = g.PixelsPerCmX;
  return g;
}

// The image phase: each sheet on a white A4 image at 300 dpi, saved as JPEG.
class ImagePages : public PageSink {
 public:
  ImagePages()
      : m_image(int(vls::print::SheetImageDpi * vls::print::A4WidthCm / vls::print::CmPerInch),
                int(vls::print::SheetImageDpi * vls::print::A4HeightCm / vls::print::CmPerInch), QImage::Format_RGB32) {
    const int dotsPerMeter = int(std::lround(vls::print::SheetImageDpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(Qt::white);
  }

  bool NextPage(QPainter& qp) override {
    qp.end();
    const bool saved = Save();
    return qp.begin(&m_image) && saved;
  }

  // Paints the sheet into `file` (and numbered files for further pages).
  // False with the file and the reason in `error` when a page cannot be made.
  bool Make(SheetKind kind, const QString& file, const OrderExportView& view, qint64 idZakaz, QStringList& written,
            OrderExportError& error) {
    m_file = file;
    m_page = 0;
    m_written = &written;
    m_error = {};
    QPainter qp(&m_image);
    try {
      PaintSheet(kind, qp, *this, PageGeometry(), view, idZakaz, 1);
    } catch (const std::exception& e) {
      error = {file, QString::fromLocal8Bit(e.what()), std::current_exception()};
      if (qp.isActive()) qp.end();
      m_image.fill(Qt::white);
      return false;
    }
    if (qp.isActive()) qp.end();
    const bool saved = Save();
    error = m_error;
    return saved;
  }

 private:
  // Saves the page under its name and whitens the image for the next.
  bool Save() {
    const QString name = vls::print::JpegPageName(m_file, m_page);
    QString why;
    const bool ok = vls::print::SaveSheetJpeg(m_image, m_file, m_page++, &why);
    if (ok) {
      *m_written << name;
    } else if (m_error.file.isEmpty()) {
      m_error = {name, why};
    }
    m_image.fill(Qt::white);
    return ok;
  }

  QImage m_image;
  QString m_file;
  int m_page = 0;
  QStringList* m_written = nullptr;
  OrderExportError m_error;
};

// The PDF phase: one A4 file at 300 dpi per sheet, written directly.
class PdfPages : public PageSink {
 public:
  explicit PdfPages(QPdfWriter& writer) : m_writer(writer) {}
  bool NextPage(QPainter&) override { return m_writer.newPage(); }

 private:
  QPdfWriter& m_writer;
};

// Writes the PDF file of one sheet; `pages` pages for the coordinates table.
bool MakePdf(SheetKind kind, const QString& file, const QString& title, int pages, const OrderExportView& view,
             qint64 idZakaz, OrderExportError& error) {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    error = {file, out.errorString()};
    return false;
  }
  {
    QPdfWriter writer(&out);
    vls::print::SetUpSheetPdf(writer, title, int(vls::print::SheetImageDpi), false);
    PdfPages sink(writer);
    QPainter qp(&writer);
    try {
      for (int i = 0; i < pages; ++i) {
        if (i > 0 && !writer.newPage()) break;
        PaintSheet(kind, qp, sink, PageGeometry(), view, idZakaz, i + 1);
      }
    } catch (const std::exception& e) {
      error = {file, QString::fromLocal8Bit(e.what()), std::current_exception()};
      if (qp.isActive()) qp.end();
      out.cancelWriting();
      return false;
    }
    if (qp.isActive()) qp.end();
  }
  if (!out.commit()) {
    error = {file, out.errorString()};
    return false;
  }
  return true;
}

}  // namespace

int SeamCentred(const SeamControls& seam) {
  int flag = 0;
  if (seam.mode == SeamControls::Parallel && seam.reference >= 1) flag = 1;
  if (seam.mode == SeamControls::Perpendicular &&
      (seam.reference == 1 || seam.reference == 2 || seam.reference == 5 || seam.reference == 6))
    flag = 1;
  if (LeadingNumber(seam.offset) > 0) flag = 1;
  return flag;
}

OrderCatalogValues LookUpCatalogValues(const CDataCatalog& catalog, const RowSet& order) {
  OrderCatalogValues out;
  int catalogId = zakaz::id_catalog.in(order);
  const int texture = catalog.IndexOfFactura(zakaz::id_faktura.in(order));
  if (texture >= 0) {
    const CFactura& f = catalog.Factura(texture);
    out.texture = f.name;
    out.rollWidth = f.sfakt;
    if (catalogId == 0 && f.id_basecatalog >= 1) catalogId = f.id_basecatalog;
    const int colour = catalog.IndexOfColor(zakaz::id_color.in(order));
    if (colour >= 0) out.colour = catalog.Color(colour).name;
  }
  if (catalogId >= 1)
    for (int i = 0; i < catalog.CatalogCount(); ++i)
      if (catalog.Catalog(i).id_server == catalogId) {
        out.catalogue = catalog.Catalog(i).namecatalog;
        break;
      }
  return out;
}

QString CleanBaseName(const QString& name, const QString& serverIdText) {
  static const QString removed = QStringLiteral("/\\:*?«<>|+");
  QString out;
  for (const QChar c : name)
    if (!removed.contains(c)) out += c;
  // An empty name would give a hidden ".ini" file.
  return out.isEmpty() ? serverIdText : out;
}

QString CalculationNumber(const RowSet& order, int type_out_1c) {
  const QString numzaks = ColumnText(order, zakaz::numzaks);
  if (type_out_1c == 1) return numzaks;
  const QString dvers = ColumnText(order, zakaz::dvers);
  if (QString::compare(dvers, QStringLiteral(" "), Qt::CaseSensitive) > 0) return numzaks + u'-' + dvers;
  return numzaks;
}

QString SeamLengthBeforeShrink(const RowSet& order) {
  const double seam = zakaz::lpshov.in(order);
  const double shrink = zakaz::kusady.in(order);
  // A shrink of 1 or more, or below 0, has no meaningful length before shrink.
  if (!(shrink >= 0 && shrink < 1)) return QString();
  return QuantityText(seam / (1 - shrink));
}

QStringList OrderIniLines(const RowSet& order, const OrderCatalogValues& names, const QString& pagePrefix,
                          const OrderExportSettings& settings, const OrderExportView& view,
                          const QStringList& pagesMade) {
  QStringList lines;
  auto key = [&lines](const char* k, const QString& value) { lines << QString::fromUtf8(k) + IniValue(value); };
  auto column = [&order](const auto& c) { return ColumnText(order, c); };
  // A page key names a file the export wrote; the accounting side would look
  // in vain for one it did not.
  auto page = [&](const char* word) {
    const QString path = PagePath(pagePrefix, word);
    return pagesMade.contains(path) ? path : QString();
  };
  // The buyer, as every document of the sale names him: the order's company,
  // else the customer's full name, else the order's nick.
  const QString party = catalog::ClientBuyerName(column(zakaz::nik), column(zakaz::name), column(zakaz::company));

  lines << QStringLiteral("[Заказ]");
  key("Организация=", QString());
  key("Контрагент=", party);
  key("НомерРасчета=", CalculationNumber(order, settings.type_out_1c));
  key("ИндексПотолка=", settings.type_ind_1c == 1 ? column(zakaz::id_server) : QString());
  key("КоличествоПродукция=", column(zakaz::sopl));
  key("КоличествоУглов=", column(zakaz::dang));
  key("МатериалМатериал=", names.texture);
  if (settings.id_faktura_def >= 1) key("МатериалКод=", QString::number(zakaz::id_faktura.in(order)));
  key("МатериалЦвет=", names.colour);
  if (settings.id_color_def >= 1) key("МатериалЦветКод=", QString::number(zakaz::id_color.in(order)));
  key("МатериалКаталог=", names.catalogue);
  key("КоличествоРасход=", column(zakaz::splenm));
  key("КоличествоВыработка=", column(zakaz::susad));
  key("КоличествоОбрезки=", column(zakaz::Lobrez));
  key("КоличествоДелОтход=", column(zakaz::Lotxod));
  key("МатериалГарпун=", HarpoonKindName(zakaz::id_garpun.value(order), view.text));
  key("КоличествоГарпун=", zakaz::id_garpun.in(order) == HarpoonNone ? QStringLiteral("0") : column(zakaz::pusad));
  key("ПериметрКривых=", column(zakaz::pdug));
  key("ПериметрКривыхВыработка=", column(zakaz::dscut));
  key("ПериметрВырезов=", column(zakaz::pcut));
  key("ПериметрВырезовВыработка=", column(zakaz::dcut));
  key("ПериметрПомещения=", column(zakaz::pform));
  key("ВыполненаЦентровкаШва=", QString::number(SeamCentred(view.seam)));
  key("ЧертежПокупатель=", page(".jpg"));
  key("ШиринаПолотна=", GeneralText(names.rollWidth));
  key("ДлинаВырезаApply=", QStringLiteral("0"));
  key("ПлощадьФотопечати=", FixedText(view.artPrintArea, settings.nDigit));
  key("ДлинаШвов=", SeamLengthBeforeShrink(order));
  key("ДлинаШвовВыработка=", column(zakaz::lpshov));
  key("ДлинаПользовательскихШвов=", column(zakaz::lspayk));

  lines << QStringLiteral("[Контрагент]");
  key("Наименование=", party);
  // IniValue drops the line breaks of a mounting address of several lines
  // and every other control character. An order without a mounting address
  // gives the client's street rather than no address at all.
  const QString mounting = column(zakaz::zakulica);
  key("Адрес=",
      settings.mont_adres1c == 1 && !mounting.trimmed().isEmpty() ? mounting : column(zakaz::ulica).trimmed());
  key("Телефон=", column(zakaz::tel));
  const std::optional<QDateTime> plan = StoredDate(zakaz::dateplan.value(order));
  key("ПланируемаяДата=", plan ? plan->date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
  key("ПланируемоеВремя=", plan ? plan->time().toString(QStringLiteral("hh:mm:ss")) : QString());

  const bool images = settings.export_jpg == 1;
  lines << QStringLiteral("[PDF]");
  key("PDFQVФакс=", page(images ? "fax.jpg" : "fax.pdf"));
  key("PDFQVРисунок=", page(images ? "ris.jpg" : "ris.pdf"));
  key("PDFQVЧертеж=", page("draft.pdf"));
  key("PDFQVПолотна=", page(images ? "cuts.jpg" : "cuts.pdf"));
  key("PDFQVКоординаты=", page("coord.pdf"));
  key("PDFQVМонтаж=", page("mont.pdf"));
  return lines;
}

QByteArray IniBytes(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return toCp1251(text);
}

std::optional<TextId> OrderExportRefusal(const RowSet& order) {
  // The texture check comes first: an order that fails both shows only that.
  if (zakaz::id_faktura.in(order) == 0) return TextNoTexture;
  if ((zakaz::steps.in(order)&OrderSteps::CutAccepted) == 0) return TextNotCut;
  return std::nullopt;
}

OrderExportResult ExportOrderFor1C(Database& db, const CDataCatalog& catalog, qint64 idZakaz, const QString& folder,
                                   const QString& name, const OrderExportSettings& settings,
                                   const OrderExportView& view) {
  OrderExportResult result;
  const RowSet order = OrderForExport(db, idZakaz);
  if (order.isEmpty()) {
    result.outcome = OrderExportResult::Outcome::Failed;
    return result;
  }
  if (const std::optional<TextId> refusal = OrderExportRefusal(order)) {
    result.outcome =
        *refusal == TextNoTexture ? OrderExportResult::Outcome::NoTexture : OrderExportResult::Outcome::NotCut;
    result.message = refusal;
    return result;
  }
  const OrderCatalogValues names = LookUpCatalogValues(catalog, order);
  const QString pageFolder = QDir(folder).filePath(QStringLiteral("pdf"));
  const QString id = ColumnText(order, zakaz::id_zakaz);
  const QString pagePrefix = QDir(pageFolder).filePath(id + ColumnText(order, zakaz::repcode));
  const auto& pdf = settings.pdf_print;

  bool pagesMade = true;  // clears when a page of the PDF phase fails
  const bool folderReady = QFileInfo(pageFolder).isDir() || QDir().mkpath(pageFolder);
  if (!folderReady) {
    // No pages, but the order file is still written: it names the pages
    // where the accounting side expects them. The user learns why the
    // pages are missing.
    result.errors << OrderExportError{pageFolder, view.text ? view.text(txt::UnableCreateFolder) : QString()};
  } else {
    // Image phase: the drawing image always; fax, drawing and panels with export_jpg 1.
    ImagePages images;
    OrderExportError error;
    struct ImageStep {
      SheetKind kind;
      const char* word;
      bool made;
      bool panels;
    };
    const bool more = settings.export_jpg == 1;
    const ImageStep steps[] = {
        {SheetKind::Picture, ".jpg", true, false},
        {SheetKind::Fax, "fax.jpg", more && pdf[0] == 1, false},
        {SheetKind::Picture, "ris.jpg", more && pdf[1] == 1, false},
        {SheetKind::Panels, "cuts.jpg", more && pdf[2] == 1, true},
    };
    for (const ImageStep& step : steps) {
      if (!step.made) continue;
      if (!images.Make(step.kind, pagePrefix + QLatin1StringView(step.word), view, idZakaz, result.pages, error)) {
        // A page that cannot be made ends this order's export: an order file
        // written now would send the accounting a page that does not exist.
        result.errors << error;
        result.outcome = OrderExportResult::Outcome::Failed;
        return result;
      }
      if (step.panels) result.panelImages = 1;
    }

    // PDF phase: one file per page kind whose switch is 1.
    if (settings.export_jpg == 0) {
      struct PdfStep {
        SheetKind kind;
        const char* word;
        int pageSwitch;
      };
      const PdfStep jobs[] = {
          {SheetKind::Fax, "fax", pdf[0]},
          {SheetKind::Picture, "ris", pdf[1]},
          {SheetKind::WorkingDrawing, "draft", pdf[2]},
          {SheetKind::Panels, "cuts", pdf[3]},
          {SheetKind::Coordinates, "coord", pdf[4]},
          // The order file names a mounting page: it is made with the others.
          {SheetKind::Mounting, "mont", 1},
      };
      for (const PdfStep& job : jobs) {
        if (job.pageSwitch != 1) continue;
        const QString file = pagePrefix + QLatin1StringView(job.word) + QStringLiteral(".pdf");
        const int pages = job.kind == SheetKind::Coordinates ? view.coordinatePages : 1;
        if (!MakePdf(job.kind, file, QFileInfo(file).completeBaseName(), pages, view, idZakaz, error)) {
          result.errors << error;
          pagesMade = false;
          break;
        }
        result.pages << file;
      }
    }
  }

  // The order file.
  const QString base = CleanBaseName(name, ColumnText(order, zakaz::id_server));
  auto write = [&result](const QString& file, const QByteArray& bytes) {
    QString error;
    if (WriteFileReplacing(file, bytes, &error))
      result.orderFile = file;
    else
      result.errors << OrderExportError{file, error};
  };
  if (settings.format1c == 0 && pagesMade) {
    write(QDir(folder).filePath(base + QStringLiteral(".ini")),
          IniBytes(OrderIniLines(order, names, pagePrefix, settings, view, result.pages)));
  } else if (settings.format1c == 1) {
    OrderXmlOptions options;
    options.nDigit = settings.nDigit;
    options.artPrintArea = view.artPrintArea;
    options.text = view.text;
    options.texture = names.texture;
    options.colour = names.colour;
    write(QDir(folder).filePath(base + QStringLiteral(".xml")),
          OrderXmlFileLines(db, idZakaz, options).encoded(TextEncoding::Utf16Le));
  }
  if (!result.errors.isEmpty()) result.outcome = OrderExportResult::Outcome::Failed;
  return result;
}

}  // namespace vls::files::accounting
