#pragma once

// The quantities the calculation tab proposes when a component or an extra
// work is picked, so the usual positions need only "Добавить": packaging,
// baguettes and inserts are recognised by the beginning of their name, the
// extra works by their number `numord` (or as the configured harpoon work).
// Texts with "." as the decimal separator, ready for the edits.

#include <QList>
#include <QString>

#include <optional>

namespace vls::calc {

// The quantity proposed for a component article named `name` in an order of
// perimeter `pform` (metres); empty when the name matches no known prefix.
// Prefixes are compared case-sensitively, as written or with a lower-case
// first letter; the last matching one wins ("Багет2.5м" is a 2.5 m baguette,
// not a plain one). Two decimals.
QString ProposeComponentQuantity(const QString& name, double pform, double packQuantity);

// The order figures an extra-work proposal may take.
struct WorkProposalInputs {
  QString cornersText;               // the cutting tab's corner count, as shown
  double pdug = 0;                   // curved length, m
  double pcut = 0;                   // cut-out length, m
  double levelTransitionLength = 0;  // cm
  QList<double> artPrintAreas;       // m² per art print
  // The harpoon work of the ini key "id_garp_solve" and what it needs.
  int harpoonWorkId = 0;
  double pusad = 0;
  double kgarpun = 0;
};

// The quantity proposed for the extra work `workId` with number `numord`;
// nothing when the edit keeps its text. The number's own proposal replaces
// the harpoon length.
std::optional<QString> ProposeWorkQuantity(int workId, const QString& numord, const WorkProposalInputs& in);

}  // namespace vls::calc
