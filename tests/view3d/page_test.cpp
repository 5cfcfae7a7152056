// The printed page of the 3D view: the logo box, the caption lines, the page
// geometry during and after a print, a failing printer and the PDF output.

#include "print/ui/qtprinters.h"
#include "platform/canvas.h"
#include "view3d/page3d.h"
#include "view3d/print3d.h"
#include "tests/support/pdfpages.h"
#include "tests/support/testapp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vls::view3d;
using vls::print::SheetGeometry;

namespace {

SheetGeometry At300Dpi() { return vls::print::ScreenGeometry(300, 300); }

// The box in centimetres (left, top, width, height) at 300 dpi.
std::array<double, 4> BoxCm(const QRect& r) {
  const double perCm = 300 / 2.54;
  return {r.left() / perCm, r.top() / perCm, (r.right() - r.left()) / perCm, (r.bottom() - r.top()) / perCm};
}

// A printer that records what it was asked and can fail at a chosen step.
class FakeDocument : public vls::print::DirectDocument {
 public:
  enum class Fail { None, Begin, Device };
  explicit FakeDocument(Fail fail = Fail::None) : m_fail(fail), m_page(2480, 3507, QImage::Format_RGB32) {}
  QString Begin(const QString&, int, bool) override {
    ++begun;
    return m_fail == Fail::Begin ? QStringLiteral("printer off line") : QString();
  }
  QPaintDevice* Device() override { return m_fail == Fail::Device ? nullptr : &m_page; }
  vls::print::PrinterMetrics Metrics() const override { return {300, 300, 50, 60}; }
  bool NewPage() override { return true; }
  void End() override { ++ended; }
  void Abort() override { ++aborted; }
  int begun = 0, ended = 0, aborted = 0;

 private:
  Fail m_fail;
  QImage m_page;
};

Page3DInput Page() {
  Page3DInput p;
  p.fontName = QStringLiteral("Arial");
  p.captionPoints = 10;
  p.orderNumber = QStringLiteral("A-17");
  p.texture = QStringLiteral("MSD");
  p.colour = QStringLiteral("белый");
  p.today = QDate(2026, 12, 17);
  p.picture = QImage(2000, 2000, QImage::Format_RGB32);
  p.picture.fill(Qt::white);
  return p;
}

}  // namespace

TEST(Page3D, LogoBoxByProportions) {
  struct Case {
    int w, h;
    double width, height;
  };
  // 100 x 100 fills 2 x 2 cm; 300 x 100 4 x 1.33 cm; exactly 200 x 100 takes the wide branch.
  for (const Case& c :
       {Case{100, 100, 2.0, 2.0}, Case{300, 100, 4.0, 1.333}, Case{200, 100, 4.0, 2.0}, Case{100, 200, 1.0, 2.0}}) {
    const auto box = BoxCm(LogoBox(At300Dpi(), c.w, c.h));
    EXPECT_NEAR(box[0], 2.4, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(box[1], 0.7, 0.01) << c.w << "x" << c.h;
    EXPECT_NEAR(box[2], c.width, 0.02) << c.w << "x" << c.h;
    EXPECT_NEAR(box[3], c.height, 0.02) << c.w << "x" << c.h;
  }
  EXPECT_TRUE(LogoBox(At300Dpi(), 0, 100).isNull()) << "a picture without size gives no box";
}

TEST(Page3D, RecordedPageAt300Dpi) {
  vls::test::EnsureApplication();
  vls::RecordingCanvas canvas;
  Page3DInput page = Page();
  page.logo = QImage(100, 100, QImage::Format_RGB32);
  PaintPage3D(canvas, At300Dpi(), page);
  const QStringList texts = canvas.texts();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0], QStringLiteral("3D Потолок"));
  EXPECT_EQ(texts[1], QStringLiteral("Натяжной потолок № A-17    17.12.2026"));
  EXPECT_EQ(texts[2], QStringLiteral("фактуры - MSD, цвета - белый"));
  const QList<vls::CanvasOp> images = canvas.opsOf(vls::CanvasOp::Image);
  ASSERT_EQ(images.size(), 2);
  const auto logo = BoxCm(QRect(images[0].points[0], images[0].points[1]));
  EXPECT_NEAR(logo[2], 2.0, 0.02);
  // The 3D picture: 16 cm square from 2.4 cm.
  const auto picture = BoxCm(QRect(images[1].points[0], images[1].points[1]));
  EXPECT_NEAR(picture[0], 2.4, 0.01);
  EXPECT_NEAR(picture[2], 16.0, 0.02);
  EXPECT_NEAR(picture[3], 16.0, 0.02);
  // An empty number still keeps the four blanks before the date.
  EXPECT_EQ(CaptionLine1(QString(), QDate(2026, 1, 2)), QStringLiteral("Натяжной потолок №     02.01.2026"));
}

TEST(Page3DPrinter, GeometryBackToScreenOnEveryPath) {
  vls::test::EnsureApplication();
  const SheetGeometry screen = vls::print::ScreenGeometry(96, 96);
  Page3DPrinter printer(screen);
  for (auto fail : {FakeDocument::Fail::None, FakeDocument::Fail::Begin, FakeDocument::Fail::Device}) {
    FakeDocument doc(fail);
    const Print3DResult r = printer.Print(&doc, Page());
    EXPECT_EQ(r.printed, fail == FakeDocument::Fail::None);
    EXPECT_EQ(r.error.isEmpty(), fail == FakeDocument::Fail::None);
    // A failed document is given up, a printed one ended; never both.
    EXPECT_EQ(doc.aborted, fail == FakeDocument::Fail::None ? 0 : 1);
    EXPECT_EQ(doc.ended, fail == FakeDocument::Fail::None ? 1 : 0);
    EXPECT_DOUBLE_EQ(printer.Geometry.PixelsPerCmX, screen.PixelsPerCmX);
    EXPECT_DOUBLE_EQ(printer.Geometry.PixelsPerCmY, screen.PixelsPerCmY);
    EXPECT_DOUBLE_EQ(printer.Geometry.OriginX, 0);
    EXPECT_DOUBLE_EQ(printer.Geometry.OriginY, 0);
  }
  // No printer at all: reported, nothing printed.
  EXPECT_FALSE(printer.Print(nullptr, Page()).printed);
}

TEST(Page3DPrinter, PdfHasOnePage) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  vls::print::ui::PrinterChoice pdf;
  pdf.available = pdf.pdf = true;
  auto doc = vls::print::ui::MakeDirectDocument(pdf, dir.path());
  Page3DPrinter printer(vls::print::ScreenGeometry(96, 96));
  ASSERT_TRUE(printer.Print(doc.get(), Page()).printed);
  doc.reset();
  const QString path = dir.filePath(QStringLiteral("3D.pdf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the PDF is written";
  EXPECT_EQ(vls::test::PdfPageCount(path), 1);
}

// A PDF file that cannot be written is named to the user; the page is not
// reported as printed.
TEST(Page3DPrinter, AnUnwritablePdfIsNamedAndNothingPrinted) {
  vls::test::EnsureApplication();
  QTemporaryDir dir;
  // A folder where the file would go: no file can be written under its name.
  const QString path = dir.filePath(QStringLiteral("3D.pdf"));
  ASSERT_TRUE(QDir().mkpath(path));
  vls::print::ui::PrinterChoice pdf;
  pdf.available = pdf.pdf = true;
  auto doc = vls::print::ui::MakeDirectDocument(pdf, dir.path());
  Page3DPrinter printer(vls::print::ScreenGeometry(96, 96));
  const Print3DResult r = printer.Print(doc.get(), Page());
  EXPECT_FALSE(r.printed);
  EXPECT_EQ(r.unwrittenFile, path);
  EXPECT_TRUE(QFileInfo(path).isDir()) << "what stood there is left alone";
}
