#include "print/diagonals.h"

#include "orders/store/orderstore.h"
#include "platform/numtext.h"

namespace vls::print {

QList<DiagonalNodeData> DiagonalNodes(int vertexCount, const std::function<QString(int)>& label) {
  QList<DiagonalNodeData> nodes;
  for (int k = 0; k < vertexCount; ++k) {
    nodes.append({k, -1, QString()});
    for (int n = k + 1; n < vertexCount; ++n) nodes.append({k, n, label(k) + label(n)});
  }
  return nodes;
}

int DiagonalNodeIndex(int vertexCount, int k, int n) {
  const int first = k * vertexCount - k * (k - 1) / 2;
  return n < 0 ? first : first + (n - k);
}

QSet<int> ParseDiagonalChoice(const QString& pdiag, int nodeCount) {
  QSet<int> out;
  const QStringList runs = pdiag.split(u';');
  // The last piece follows the last ";" and is ignored.
  for (qsizetype i = 0; i + 1 < runs.size(); ++i) {
    const int index = LeadingInt(runs[i]);
    if (index >= 0 && index < nodeCount) out.insert(index);
  }
  return out;
}

QString DiagonalChoiceText(const QList<bool>& ticked) {
  QString text;
  for (qsizetype i = 0; i < ticked.size(); ++i)
    if (ticked[i]) text += QString::number(i) + u';';
  return text;
}

// The choice is a column of the order that travels with it to the server,
// so the order is marked changed like any other edit of it.
void StoreDiagonalChoice(Database& db, qint64 idZakaz, const QString& text) {
  orders::OrderStore(db).SetDiagonalChoice(idZakaz,
                                           text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text));
}

}  // namespace vls::print
