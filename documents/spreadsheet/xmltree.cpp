/*
 * Converts between XML bytes and a tree of Node values, and edits that tree in memory. Parse keeps
 * the elements still open on a stack; an end tag moves the finished element into its parent, or
 * makes it the root. The writers all go through WriteNode, which walks the tree recursively and
 * can let a callback add children to one chosen element. Nodes hold their children by value, so
 * copying a node copies its whole subtree.
 */
#include "documents/spreadsheet/xmltree.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vls::documents::xml {

Node Node::element(const QString& name) {
  Node n;
  n.name = name;
  return n;
}

Node Node::textNode(const QString& text) {
  Node n;
  n.isText = true;
  n.text = text;
  return n;
}

bool Node::hasAttr(const QString& key) const {
  for (const auto& a : attrs)
    if (a.first == key) return true;
  return false;
}

QString Node::attr(const QString& key) const {
  for (const auto& a : attrs)
    if (a.first == key) return a.second;
  return {};
}

// An existing key gets its new value in place, so the attribute order survives an edit; a new key
// goes to the end.
void Node::setAttr(const QString& key, const QString& value) {
  for (auto& a : attrs)
    if (a.first == key) {
      a.second = value;
      return;
    }
  attrs.append({key, value});
}

void Node::removeAttr(const QString& key) {
  attrs.removeIf([&](const auto& a) { return a.first == key; });
}

Node* Node::child(const QString& childName) {
  for (auto& c : children)
    if (!c.isText && c.name == childName) return &c;
  return nullptr;
}

const Node* Node::child(const QString& childName) const {
  for (const auto& c : children)
    if (!c.isText && c.name == childName) return &c;
  return nullptr;
}

// The reference holds until the next child is added here, so finish filling it before adding a
// sibling.
Node& Node::addChild(const QString& childName) {
  children.push_back(element(childName));
  return children.back();
}

void Node::removeChildren(const QString& childName) {
  std::erase_if(children, [&](const Node& c) { return !c.isText && c.name == childName; });
}

// Text inside nested elements is left out.
QString Node::innerText() const {
  QString out;
  for (const auto& c : children)
    if (c.isText) out += c.text;
  return out;
}

// Element children are dropped too, not just text. An empty value leaves no children, so the
// element is then written as an empty tag.
void Node::setInnerText(const QString& value) {
  children.clear();
  if (!value.isEmpty()) children.push_back(textNode(value));
}

namespace {

// Whitespace between elements carries nothing; whitespace inside a text
// element (a cell text of blanks) is kept.
void DropLayoutWhitespace(Node& node) {
  bool hasElements = false;
  for (const auto& c : node.children) hasElements = hasElements || !c.isText;
  if (hasElements) std::erase_if(node.children, [](const Node& c) { return c.isText && c.text.trimmed().isEmpty(); });
}

void WriteNode(QXmlStreamWriter& w, const Node& node, const Node* at = nullptr,
               const std::function<void(QXmlStreamWriter&)>* more = nullptr) {
  if (node.isText) {
    w.writeCharacters(node.text);
    return;
  }
  // Compared by address: `at` must point into the very tree being written, as an equal node in a
  // copy does not match. A streamed element needs separate start and end tags even when it has no
  // children of its own.
  const bool streamed = more && &node == at;
  if (node.children.empty() && !streamed) {
    w.writeEmptyElement(node.name);
    for (const auto& a : node.attrs) w.writeAttribute(a.first, a.second);
    return;
  }
  w.writeStartElement(node.name);
  for (const auto& a : node.attrs) w.writeAttribute(a.first, a.second);
  for (const auto& c : node.children) WriteNode(w, c, at, more);
  if (streamed) (*more)(w);
  w.writeEndElement();
}

}  // namespace

std::optional<Node> Parse(const QByteArray& data, QString* error) {
  QXmlStreamReader r(data);
  r.setNamespaceProcessing(false);
  std::vector<Node> stack;
  std::optional<Node> root;
  while (!r.atEnd()) {
    switch (r.readNext()) {
      case QXmlStreamReader::StartElement: {
        Node n = Node::element(r.qualifiedName().toString());
        for (const auto& a : r.attributes()) n.attrs.append({a.qualifiedName().toString(), a.value().toString()});
        for (const auto& ns : r.namespaceDeclarations()) {
          const QString key =
              ns.prefix().isEmpty() ? QStringLiteral("xmlns") : QStringLiteral("xmlns:") + ns.prefix().toString();
          // A declaration already read as an attribute is skipped, since a repeated attribute
          // would make the written XML malformed.
          if (!n.hasAttr(key)) n.attrs.append({key, ns.namespaceUri().toString()});
        }
        stack.push_back(std::move(n));
        break;
      }
      case QXmlStreamReader::EndElement: {
        Node n = std::move(stack.back());
        stack.pop_back();
        DropLayoutWhitespace(n);
        if (stack.empty())
          root = std::move(n);
        else
          stack.back().children.push_back(std::move(n));
        break;
      }
      case QXmlStreamReader::Characters:
        if (!stack.empty()) {
          auto& kids = stack.back().children;
          // One run of text can arrive as several tokens, split for instance by a comment, which
          // is dropped: "a", a comment and "b" end as the single text node "ab".
          if (!kids.empty() && kids.back().isText)
            kids.back().text += r.text();
          else
            kids.push_back(Node::textNode(r.text().toString()));
        }
        break;
      default:
        break;
    }
  }
  // An error after the root has closed, such as a second root element, still rejects the whole
  // document.
  if (r.hasError() || !root) {
    if (error) *error = r.hasError() ? r.errorString() : QStringLiteral("no root element");
    return std::nullopt;
  }
  return root;
}

QByteArray Write(const Node& root) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  WriteNode(w, root);
  w.writeEndDocument();
  return out;
}

QByteArray Write(const Node& root, const Node* at, const std::function<void(QXmlStreamWriter&)>& more) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  // An empty function becomes null here, because calling it would throw; the output then equals
  // the plain overload's.
  WriteNode(w, root, at, more ? &more : nullptr);
  w.writeEndDocument();
  return out;
}

void WriteElement(QXmlStreamWriter& w, const Node& node) { WriteNode(w, node); }

QByteArray WriteFragment(const Node& node) {
  QByteArray out;
  QXmlStreamWriter w(&out);
  WriteNode(w, node);
  // The writer ends an empty element's tag only when something follows.
  w.writeCharacters(QString());
  return out;
}

}  // namespace vls::documents::xml
