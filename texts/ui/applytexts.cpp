#include "texts/ui/applytexts.h"

#include "texts/filefilter.h"
#include "texts/texttable.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QMetaProperty>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace vls {

namespace {

// A control of the window itself, or a menu or dialog it owns; never a
// control inside such a dialog, which may carry a name of the window's own
// (a figure dialog's "Button5" is not the cutting tab's).
bool OwnTarget(const QWidget* root, const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return !widget || widget->window() == root->window() || widget->window() == widget;
}

QObject* FindTarget(QWidget* root, const char* object) {
  const QString name = QString::fromUtf8(object);
  if (root->objectName() == name) return root;
  for (QObject* candidate : root->findChildren<QObject*>(name))
    if (OwnTarget(root, candidate)) return candidate;
  return nullptr;
}

// The objects under a root by name, read in one walk of the tree for a pass
// that looks up hundreds of names (a findChild per name walks the whole main
// window, with its secondary windows, each time). Of two objects with one name
// it keeps the one findChild finds: the root, then each object's children
// before their own children, in order.
class TargetIndex {
 public:
  explicit TargetIndex(QWidget* root) : m_root(root) {}

  QObject* find(const char* object) {
    if (!m_built) build();
    return m_byName.value(QString::fromUtf8(object));
  }
  // Objects were made or deleted under the root: the next look-up walks again.
  void invalidate() {
    m_built = false;
    m_byName.clear();
  }

 private:
  void add(QObject* object) {
    const QString name = object->objectName();
    if (!name.isEmpty() && !m_byName.contains(name) && OwnTarget(m_root, object)) m_byName.insert(name, object);
  }
  void addChildrenOf(QObject* parent) {
    const QObjectList& children = parent->children();
    for (QObject* child : children) add(child);
    for (QObject* child : children) addChildrenOf(child);
  }
  void build() {
    add(m_root);
    addChildrenOf(m_root);
    m_built = true;
  }

  QWidget* m_root;
  bool m_built = false;
  QHash<QString, QObject*> m_byName;
};

// The tab widget that shows `page` as one of its tabs, and the tab's index.
QTabWidget* TabWidgetOf(QObject* page, int* index) {
  auto* widget = qobject_cast<QWidget*>(page);
  if (!widget || !qobject_cast<QStackedWidget*>(widget->parent())) return nullptr;
  auto* tabs = qobject_cast<QTabWidget*>(widget->parent()->parent());
  if (!tabs) return nullptr;
  *index = tabs->indexOf(widget);
  return *index >= 0 ? tabs : nullptr;
}

bool SetProperty(QObject* target, const char* name, const QVariant& value) {
  const int i = target->metaObject()->indexOfProperty(name);
  return i >= 0 && target->metaObject()->property(i).isWritable() && target->setProperty(name, value);
}

// The action a tool bar's button shows: its caption and hint belong to the
// action, which gives them back to the button at each of its changes and
// names the command in the bar's extension menu.
QAction* ToolCommand(QObject* target) {
  auto* button = qobject_cast<QToolButton*>(target);
  return button ? button->defaultAction() : nullptr;
}

bool SetCaption(QObject* target, const QString& text) {
  if (QAction* action = ToolCommand(target)) {
    const bool hinted = action->text() != action->iconText();
    if (!hinted) action->setText(text);
    action->setIconText(text);
    return true;
  }
  int tab = -1;
  if (QTabWidget* tabs = TabWidgetOf(target, &tab)) {
    tabs->setTabText(tab, text);
    return true;
  }
  if (auto* menu = qobject_cast<QMenu*>(target)) {
    menu->setTitle(text);
    return true;
  }
  if (auto* group = qobject_cast<QGroupBox*>(target)) {
    group->setTitle(text);
    return true;
  }
  return SetProperty(target, "text", text) || SetProperty(target, "title", text);
}

bool SetHint(QObject* target, const QString& text) {
  if (QAction* action = ToolCommand(target)) {
    const QString caption = action->iconText();
    action->setText(text);
    action->setIconText(caption);
    action->setToolTip(text);
    return true;
  }
  if (auto* widget = qobject_cast<QWidget*>(target)) {
    widget->setToolTip(text);
    return true;
  }
  if (auto* action = qobject_cast<QAction*>(target)) {
    action->setToolTip(text);
    return true;
  }
  return false;
}

bool SetColumnTitle(QObject* target, int column, const QString& text) {
  if (auto* table = qobject_cast<QTableWidget*>(target)) {
    if (column >= table->columnCount()) return false;
    if (QTableWidgetItem* item = table->horizontalHeaderItem(column))
      item->setText(text);
    else
      table->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
    return true;
  }
  if (auto* tree = qobject_cast<QTreeWidget*>(target)) {
    if (column >= tree->columnCount()) return false;
    tree->headerItem()->setText(column, text);
    return true;
  }
  if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
    QAbstractItemModel* model = view->model();
    return model && column < model->columnCount() && model->setHeaderData(column, Qt::Horizontal, text);
  }
  return false;
}

// The radio buttons of a radio group: in the order of its layout, or of creation.
// A row of the layout may hold a button together with its own edits (the
// mounting pages' "От угла" with the corner chooser): its button counts there.
QList<QRadioButton*> RadioButtons(QWidget* group) {
  QList<QRadioButton*> buttons;
  if (QLayout* layout = group->layout()) {
    for (int i = 0; i < layout->count(); ++i) {
      QWidget* widget = layout->itemAt(i)->widget();
      if (auto* button = qobject_cast<QRadioButton*>(widget))
        buttons.append(button);
      else if (widget && !qobject_cast<QGroupBox*>(widget))
        buttons += widget->findChildren<QRadioButton*>();
    }
  }
  if (buttons.isEmpty()) buttons = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
  return buttons;
}

bool SetItem(QObject* target, int index, const QString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(target)) {
    if (index >= combo->count()) return false;
    combo->setItemText(index, text);
    return true;
  }
  if (auto* list = qobject_cast<QListWidget*>(target)) {
    if (index >= list->count()) return false;
    list->item(index)->setText(text);
    return true;
  }
  const QVariant items = target->property("items");
  if (items.isValid()) {
    QStringList values = items.toStringList();
    if (index >= values.size()) return false;
    values[index] = text;
    return SetProperty(target, "items", values);
  }
  if (auto* group = qobject_cast<QWidget*>(target)) {
    const QList<QRadioButton*> buttons = RadioButtons(group);
    if (index >= buttons.size()) return false;
    buttons.at(index)->setText(text);
    return true;
  }
  return false;
}

// `remade` is set when the fill deleted and made objects (a radio group's buttons).
bool FillItems(QObject* target, const QStringList& items, bool* remade = nullptr) {
  if (auto* combo = qobject_cast<QComboBox*>(target)) {
    combo->clear();
    combo->addItems(items);
    return true;
  }
  if (auto* list = qobject_cast<QListWidget*>(target)) {
    list->clear();
    list->addItems(items);
    return true;
  }
  if (target->property("items").isValid()) return SetProperty(target, "items", items);
  auto* group = qobject_cast<QWidget*>(target);
  if (!group) return false;
  // A radio group: new buttons, none chosen, in place of the old ones.
  if (remade) *remade = true;
  for (QRadioButton* button : RadioButtons(group)) delete button;
  QLayout* layout = group->layout();
  if (!layout) layout = new QVBoxLayout(group);
  for (const QString& item : items) {
    auto* button = new QRadioButton(item, group);
    button->setObjectName(group->objectName() + QStringLiteral("_item%1").arg(layout->count()));
    layout->addWidget(button);
  }
  return true;
}

bool SetBoxText(QObject* target, const QString& text) {
  auto* combo = qobject_cast<QComboBox*>(target);
  if (!combo) return false;
  if (combo->isEditable())
    combo->setEditText(text);
  else
    combo->setCurrentIndex(combo->findText(text));
  return true;
}

bool SetStatusPanel(QObject* target, int panel, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(target)) {
    label->setText(text);
    return true;
  }
  auto* bar = qobject_cast<QStatusBar*>(target);
  if (!bar) return false;
  const QList<QLabel*> labels = bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
  if (panel < labels.size()) {
    labels.at(panel)->setText(text);
    return true;
  }
  if (panel == 0) {
    bar->showMessage(text);
    return true;
  }
  return false;
}

bool SetDialogFilter(QObject* target, int filterIndex, const QString& filter) {
  if (auto* dialog = qobject_cast<QFileDialog*>(target)) {
    const QStringList filters = NameFiltersFromFilterText(filter);
    dialog->setNameFilters(filters);
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog->selectNameFilter(filters.at(filterIndex - 1));
    return true;
  }
  target->setProperty("filter", filter);
  if (filterIndex > 0) target->setProperty("filterIndex", filterIndex);
  return true;
}

void SetVisibility(TargetIndex& index, const VisibilityEntry& entry, bool visible) {
  QObject* target = index.find(entry.object);
  if (!target) return;
  switch (entry.target) {
    case VisibilityTarget::Control:
      if (auto* menu = qobject_cast<QMenu*>(target))
        menu->menuAction()->setVisible(visible);
      else if (auto* action = qobject_cast<QAction*>(target))
        action->setVisible(visible);
      else if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setVisible(visible);
      break;
    case VisibilityTarget::TabPage: {
      int tab = -1;
      if (QTabWidget* tabs = TabWidgetOf(target, &tab)) tabs->setTabVisible(tab, visible);
      break;
    }
    case VisibilityTarget::GridColumn:
      if (auto* table = qobject_cast<QTableView*>(target))
        table->setColumnHidden(entry.column, !visible);
      else if (auto* tree = qobject_cast<QTreeView*>(target))
        tree->setColumnHidden(entry.column, !visible);
      break;
  }
}

bool ApplyToTarget(QObject* target, const TextAssignment& entry, const TextTable& table) {
  if (!target) return false;
  const QString value = AssignmentValue(entry, table);
  switch (entry.target) {
    case TextTarget::Caption:
      return SetCaption(target, value);
    case TextTarget::BoxText:
      return SetBoxText(target, value);
    case TextTarget::Hint:
      return SetHint(target, value);
    case TextTarget::MenuCaption:
      return SetCaption(target, value);
    case TextTarget::ColumnTitle:
      return SetColumnTitle(target, entry.index, value);
    case TextTarget::Item:
      return SetItem(target, entry.index, value);
    case TextTarget::StatusPanel:
      return SetStatusPanel(target, entry.index, value);
    case TextTarget::DialogFilter:
      return SetDialogFilter(target, entry.index, value);
  }
  return false;
}

}  // namespace

bool ApplyTextAssignment(QWidget* root, const TextAssignment& entry, const TextTable& table) {
  return ApplyToTarget(FindTarget(root, entry.object), entry, table);
}

bool FillListItems(QWidget* root, const char* object, const QStringList& items) {
  QObject* target = FindTarget(root, object);
  return target && FillItems(target, items);
}

void ApplyMainWindowTexts(QWidget* root, const TextTable& table) {
  TargetIndex index(root);
  for (const FilledList& list : MainFormFilledLists()) {
    QStringList items;
    for (int text : list.texts) items.append(table.text(TextId::FromNumber(text)));
    bool remade = false;
    if (QObject* target = index.find(list.object)) FillItems(target, items, &remade);
    if (remade) index.invalidate();
  }
  for (const TextAssignment& entry : MainFormAssignments()) ApplyToTarget(index.find(entry.object), entry, table);
  if (table.slot() == SlotRussian) {
    for (const VisibilityEntry& entry : MainFormShownForRussian()) SetVisibility(index, entry, true);
  } else {
    for (const VisibilityEntry& entry : MainFormHiddenForOtherSlots()) SetVisibility(index, entry, false);
  }
}

int ApplyLanguagePick(QWidget* root, TextTable& table, int itemIndex, bool dialogShowing) {
  if (itemIndex >= 0 && dialogShowing) table.setSlot(itemIndex);
  ApplyMainWindowTexts(root, table);
  return table.slot();
}

namespace {

bool HasWord(const QString& text);

// The texts of one slot by what they read, each leading to the number whose
// text in the current slot replaces it.
class SlotTexts {
 public:
  SlotTexts(const TextTable& table, int fromSlot) : m_table(table) {
    // A text several numbers share is one word in the old language; where
    // they read apart now, the reading most of them have is taken (the
    // lowest number among equals), as a person translating the word would.
    QHash<QString, QList<int>> numbers;
    for (int number = 0; number < TextsPerSlot; ++number) {
      const QString old = table.textIn(fromSlot, TextId::FromNumber(number));
      if (!old.trimmed().isEmpty() && !table.text(TextId::FromNumber(number)).isEmpty()) numbers[old].append(number);
    }
    for (auto it = numbers.cbegin(); it != numbers.cend(); ++it) {
      QHash<QString, int> readings;
      int chosen = it->first();
      for (int number : *it)
        if (++readings[table.text(TextId::FromNumber(number))] > readings.value(table.text(TextId::FromNumber(chosen))))
          chosen = number;
      m_numbers.insert(it.key(), chosen);
    }
  }

  // `shown` in the current slot; itself when it is no text of the old slot.
  // A caption may be a name and its unit, two texts ("Отступ см"), or a text
  // with a value after it that reads alike in every language: signs, figures,
  // a letter ("Итого:", "Остаток = 0.00", "Последний угол-D").
  QString follow(const QString& shown) const {
    if (shown.isEmpty()) return shown;
    if (const std::optional<QString> now = find(shown)) return *now;
    const qsizetype space = shown.lastIndexOf(u' ');
    if (space > 0) {
      const std::optional<QString> name = find(shown.left(space));
      const std::optional<QString> unit = find(shown.mid(space + 1));
      if (name && unit) return *name + u' ' + *unit;
    }
    for (qsizetype end = shown.size(); end > 0; --end) {
      if (end < shown.size() && shown.at(end - 1).isLetter()) continue;
      const QString tail = shown.mid(end);
      if (HasWord(tail)) break;
      const QString head = shown.left(end);
      if (const std::optional<QString> now = find(head)) return *now + tail;
      qsizetype core = head.size();
      while (core > 0 && !head.at(core - 1).isLetter()) --core;
      if (core > 0 && core < head.size())
        if (const std::optional<QString> now = find(head.left(core))) return *now + head.mid(core) + tail;
    }
    return shown;
  }

 private:
  std::optional<QString> find(const QString& old) const {
    const auto it = m_numbers.constFind(old);
    if (it == m_numbers.cend()) return std::nullopt;
    const QString now = m_table.text(TextId::FromNumber(*it));
    if (now.isEmpty()) return std::nullopt;
    return now;
  }

  const TextTable& m_table;
  QHash<QString, int> m_numbers;
};

// Two letters in a row: a word, which the language of the caption decides.
bool HasWord(const QString& text) {
  for (qsizetype i = 1; i < text.size(); ++i)
    if (text.at(i).isLetter() && text.at(i - 1).isLetter()) return true;
  return false;
}

void FollowWidget(QWidget* w, const SlotTexts& texts) {
  const auto follow = [&texts](const QString& shown, auto&& set) {
    const QString now = texts.follow(shown);
    if (now != shown) set(now);
  };
  if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->defaultAction()) {
    QAction* action = tool->defaultAction();
    // The action's text is its hint, shown in the bar's "»" menu; the icon text its caption.
    const QString caption = texts.follow(action->iconText());
    follow(action->text(), [action](const QString& now) { action->setText(now); });
    action->setIconText(caption);
    follow(action->toolTip(), [action](const QString& now) { action->setToolTip(now); });
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(w); label && label->textFormat() != Qt::RichText)
    follow(label->text(), [label](const QString& now) { label->setText(now); });
  else if (auto* button = qobject_cast<QAbstractButton*>(w))
    follow(button->text(), [button](const QString& now) { button->setText(now); });
  else if (auto* group = qobject_cast<QGroupBox*>(w))
    follow(group->title(), [group](const QString& now) { group->setTitle(now); });
  if (auto* tabs = qobject_cast<QTabWidget*>(w))
    for (int i = 0; i < tabs->count(); ++i)
      follow(tabs->tabText(i), [tabs, i](const QString& now) { tabs->setTabText(i, now); });
  if (auto* grid = qobject_cast<QTableWidget*>(w))
    for (int c = 0; c < grid->columnCount(); ++c)
      if (QTableWidgetItem* title = grid->horizontalHeaderItem(c))
        follow(title->text(), [title](const QString& now) { title->setText(now); });
  follow(w->toolTip(), [w](const QString& now) { w->setToolTip(now); });
}

}  // namespace

void FollowLanguageChange(const QList<QWidget*>& roots, const TextTable& table, int fromSlot) {
  if (roots.isEmpty() || ValidLanguageSlot(fromSlot) == table.slot()) return;
  // The old slot's texts are indexed once for every window.
  const SlotTexts texts(table, ValidLanguageSlot(fromSlot));
  for (QWidget* root : roots) {
    if (!root) continue;
    FollowWidget(root, texts);
    for (QWidget* w : root->findChildren<QWidget*>()) FollowWidget(w, texts);
  }
}

void ApplyFillCaptions(QWidget* root, const TextTable& table) {
  TargetIndex index(root);
  for (const TextAssignment& entry : FillCaptions()) ApplyToTarget(index.find(entry.object), entry, table);
}

void ApplyIniTextItems(QWidget* root, const TextTable& table, const QList<int>& replacedTexts) {
  for (int text : replacedTexts) {
    if (text >= 539 && text <= 545)
      ApplyTextAssignment(root, {TextTarget::Item, "DBComboBox2", text - 539, text}, table);
    else if (text >= 414 && text <= 416)
      ApplyTextAssignment(root, {TextTarget::Item, "DBLookupComboBox4", text - 414, text}, table);
  }
}

QStringList FindMissingTargets(QWidget* root) {
  QStringList missing;
  QSet<QString> seen;
  TargetIndex index(root);
  const auto check = [&](const char* object) {
    const QString name = QString::fromUtf8(object);
    if (!seen.contains(name) && !index.find(object)) missing.append(name);
    seen.insert(name);
  };
  for (const TextAssignment& entry : MainFormAssignments()) check(entry.object);
  for (const FilledList& list : MainFormFilledLists()) check(list.object);
  for (const VisibilityEntry& entry : MainFormShownForRussian()) check(entry.object);
  for (const VisibilityEntry& entry : MainFormHiddenForOtherSlots()) check(entry.object);
  for (const TextAssignment& entry : FillCaptions()) check(entry.object);
  return missing;
}

}  // namespace vls
