#pragma once
// The print parameters: one row of `printpar` per sheet kind with its font,
// font sizes, line widths, code kind and print-pack flag (row 9 also the
// warranty text, row 6 the printer index). Rows are read by their `id_par`,
// never by their position; a missing row reads as empty values. The dialog's
// changes are written in one transaction. The statements are the print
// store's (print/printstore.h).

#include <QString>

#include <array>
#include <optional>

namespace vls::print {

struct PrintParRow {
  int id_par = 0;
  QString namefont;
  std::array<int, 5> fstyle{};   // fstyle1 .. fstyle5
  std::array<double, 3> line{};  // line1 .. line3, mm
  int line4 = 0;
  int line5 = 0;
  QString datatxt;
};

// Row ids of the sheet kinds.
inline constexpr int ParFax = 1, ParPicture = 2, ParWorking = 3, ParPanels = 4, ParCoordinates = 5, ParPrinter = 6,
                     ParWarranty = 9, ParMounting = 10;

// What the dialog writes into one row: only the columns that are set.
struct PrintParChange {
  int id_par = 0;
  std::optional<QString> namefont;
  std::array<std::optional<int>, 5> fstyle{};
  std::array<std::optional<double>, 3> line{};
  std::optional<int> line4;
  std::optional<int> line5;
  std::optional<QString> datatxt;
};

// A size field's value: its leading whole number when above 0.
std::optional<int> SizeFieldValue(const QString& text);
// A line width box's value: its leading decimal number when above 0.
std::optional<double> LineWidthValue(const QString& text);

}  // namespace vls::print
