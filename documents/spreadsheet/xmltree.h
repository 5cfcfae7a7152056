#pragma once
// A plain in-memory XML element tree for the parts of a spreadsheet package.
// Names are kept as written (prefix included) and namespace declarations stay
// ordinary attributes, so a part read and written back keeps its namespaces.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QXmlStreamWriter;

namespace vls::documents::xml {

struct Node {
  bool isText = false;
  QString name;                          // element name, e.g. "c" or "x14ac:dyDescent"
  QList<QPair<QString, QString>> attrs;  // in document order
  std::vector<Node> children;
  QString text;  // text nodes only

  static Node element(const QString& name);
  static Node textNode(const QString& text);

  bool hasAttr(const QString& key) const;
  QString attr(const QString& key) const;
  void setAttr(const QString& key, const QString& value);
  void removeAttr(const QString& key);

  Node* child(const QString& name);
  const Node* child(const QString& name) const;
  Node& addChild(const QString& name);
  void removeChildren(const QString& name);
  // Text of the element: its text children joined.
  QString innerText() const;
  void setInnerText(const QString& text);
};

// The root element of `data`, or nothing with a reason in `error`.
std::optional<Node> Parse(const QByteArray& data, QString* error = nullptr);
// The document with its XML declaration (UTF-8, standalone).
QByteArray Write(const Node& root);
// The same document with `more` writing further children of the element
// `at` after its own: a large part streamed without building its tree.
QByteArray Write(const Node& root, const Node* at, const std::function<void(QXmlStreamWriter&)>& more);
// One node into a writer (for `more`).
void WriteElement(QXmlStreamWriter& w, const Node& node);
// The element alone, for comparing two elements.
QByteArray WriteFragment(const Node& node);

}  // namespace vls::documents::xml
