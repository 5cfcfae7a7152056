#include "editor/ui/figuredialog.h"

#include "app/shell/commafilter.h"
#include "texts/texttable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace vls::editor::ui {

namespace shapes = vls::editor::shapes;

namespace {

enum : int {
  TextCm = 27,
  TextCancel = 367,
  TextOk = 368,
  TextCaption = 710,
  TextFromCorner = 711,
  TextSizes = 718,
  TextOffsets = 741,
  TextPosition = 720,
};

// Selector items in their fixed order: the text of each item (0 for a
// separator) and the page it opens.
struct SelectorItem {
  int text;
  int page;
};
constexpr SelectorItem FigureSelectorItems[TFormEditF::SelectorItems] = {
    {63, 1},  {66, 4},  {67, 5},  {81, 15},  {72, 10},  {0, -1},  {68, 6},   {70, 8},
    {69, 7},  {0, -1},  {62, 0},  {65, 3},   {64, 2},   {71, 9},  {0, -1},   {83, 16},
    {73, 11}, {74, 12}, {77, 13}, {80, 14},  {785, 17}, {574, 18}};

// Kind written by each page (page 12 writes one of four kinds by its sub-page;
// its first one stands for it).
constexpr int FigurePageKinds[TFormEditF::PageCount] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                        12, 15, 16, 17, 19, 50, 51, 52, 54, 56, 57};

QLabel* FigureLabel(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

}  // namespace

TFormEditF::TFormEditF(const vls::TextTable& texts, QWidget* parent) : QDialog(parent), m_texts(texts) {
  setObjectName(QStringLiteral("TFormEditF"));
  setWindowTitle(Text(TextCaption));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  ComboBoxF = new QComboBox(this);
  ComboBoxF->setObjectName(QStringLiteral("ComboBoxF"));
  auto* model = new QStandardItemModel(ComboBoxF);
  for (const SelectorItem& item : FigureSelectorItems) {
    auto* row = new QStandardItem(item.text ? Text(item.text) : QString(20, u'-'));
    if (item.page < 0) row->setFlags(Qt::NoItemFlags);
    model->appendRow(row);
  }
  ComboBoxF->setModel(model);
  outer->addWidget(ComboBoxF);
  PageControl2 = new QStackedWidget(this);
  PageControl2->setObjectName(QStringLiteral("PageControl2"));
  outer->addWidget(PageControl2, 1);
  auto* buttons = new QDialogButtonBox(this);
  Button1 = buttons->addButton(Text(TextOk), QDialogButtonBox::AcceptRole);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = buttons->addButton(Text(TextCancel), QDialogButtonBox::RejectRole);
  Button2->setObjectName(QStringLiteral("Button2"));
  outer->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  BuildPages();
  // The items of kinds whose page is not built yet cannot be chosen.
  for (int i = 0; i < SelectorItems; ++i)
    if (FigureSelectorItems[i].page >= 0 && !PageBuilt(FigureSelectorItems[i].page))
      model->item(i)->setFlags(Qt::NoItemFlags);
  connect(ComboBoxF, &QComboBox::currentIndexChanged, this, [this](int item) { SelectorChanged(item); });
}

QString TFormEditF::Text(int number) const { return m_texts.text(number); }

void TFormEditF::BuildPages() {
  const std::pair<int, PageLayout> layouts[] = {
      {6,
       {"TabSheet7", 68, "EditAngF7", TextFromCorner,
        {{"EditF7_l1", 712}, {"EditF7_l2", 713}, {"EditF7_a", 0}, {"EditF7_r1", 739}, {"EditF7_N", 735}},
        "RadioGroupF7", TextOffsets, {742, 743, 744, 745}, 740}},
      {8,
       {"TabSheet12", 70, "EditAngF9", TextFromCorner,
        {{"EditF9_l1", 712}, {"EditF9_l2", 713}, {"EditF9_a", 748}, {"EditF9_r1", 749}, {"EditF9_r2", 750},
         {"EditF9_N", 735}},
        "RadioGroupF9", TextOffsets, {742, 743, 744}, 751}},
      {9,
       {"TabSheet13", 71, "EditAngF10", TextFromCorner,
        {{"EditF10_l1", 712}, {"EditF10_l2", 713}, {"EditF10_l3", 717}, {"EditF10_a", 715}, {"EditF10_b", 752}},
        nullptr, 0, {}, 0}},
      {5,
       {"TabSheet6", 67, "EditAngF6", TextFromCorner, {{"EditF6_l1", 737}, {"EditF6_l2", 738}}, nullptr, 0, {}, 0}},
      {10, {"TabSheet16", 72, "EditAngF11", 72, {}, nullptr, 0, {}, 0}},
      {17,
       {"TabSheet11", 81, "EditAngF17", TextFromCorner, {{"EditF17_l1", 712}, {"EditF17_l2", 713}, {"EditF17_l3", 735}},
        "RadioGroupF17", TextPosition, {721, 722}, 0}},
      {4,
       {"TabSheet5", 66, "EditAngF5", TextFromCorner,
        {{"EditF5_h", 732}, {"EditF5_l1", 733}, {"EditF5_c", 734}, {"EditF5_N", 735}, {"EditF5_S", 731}},
        "RadioGroupF5", TextPosition, {721, 722}, 736}},
      {0,
       {"SheetTriAng", 62, "EditAngF1", TextFromCorner,
        {{"EditF1_l1", 712}, {"EditF1_l2", 713}, {"EditF1_l3", 717}, {"EditF1_a", 714}, {"EditF1_b", 715},
         {"EditF1_c", 716}},
        "RadioGroupF1", TextPosition, {721, 722, 723}, 0, {1, 2}}},
      {1,
       {"SheetPrym", 63, "EditAngF2", TextFromCorner,
        {{"EditF2_l1", 712}, {"EditF2_l2", 713}, {"EditF2_l3", 717}, {"EditF2_a", 714}, {"EditF2_b", 715}},
        "RadioGroupF2", TextPosition, {721, 722, 723}, 0, {1, 2}, "CheckBoxF2", 727}},
      {2,
       {"TabSheet3", 64, "EditAngF3", TextFromCorner,
        {{"EditF3_l1", 712}, {"EditF3_l2", 713}, {"EditF3_l3", 717}, {"EditF3_l4", 728}, {"EditF3_a", 729},
         {"EditF3_b", 730}},
        "RadioGroupF3", TextPosition, {721, 722, 723}, 0, {3, 5}}},
      {3,
       {"TabSheet1", 65, "EditAngF4", TextFromCorner,
        {{"EditF4_l1", 712}, {"EditF4_l2", 713}, {"EditF4_l3", 717}, {"EditF4_l4", 728}, {"EditF4_l5", 729},
         {"EditF4_l6", 730}, {"EditF4_a", 715}},
        "RadioGroupF4", TextPosition, {721, 722, 723}, 0, {3, 5}}},
  };
  QWidget* built[PageCount] = {};
  for (size_t i = 0; i < m_pages.size(); ++i) {
    m_pages[i].kind = layouts[i].first;
    built[PageOfKind(layouts[i].first)] = BuildKindPage(m_pages[i], layouts[i].second);
  }
  for (int page = 0; page < PageCount; ++page) {
    QWidget* w = built[page] ? built[page] : new QWidget(PageControl2);
    w->setProperty("figurePageBuilt", built[page] != nullptr);
    PageControl2->addWidget(w);
  }
}

QWidget* TFormEditF::BuildKindPage(KindPage& page, const PageLayout& layout) {
  auto* w = new QWidget(PageControl2);
  w->setObjectName(QString::fromLatin1(layout.sheet));
  auto* box = new QVBoxLayout(w);
  auto* title = FigureLabel(Text(layout.heading), w);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  box->addWidget(title);
  auto* grid = new QGridLayout;
  grid->addWidget(FigureLabel(Text(layout.cornerLabel), w), 0, 0);
  page.corner = new QComboBox(w);
  page.corner->setObjectName(QString::fromLatin1(layout.cornerBox));
  grid->addWidget(page.corner, 0, 1);
  if (!layout.fields.empty()) grid->addWidget(FigureLabel(Text(TextSizes), w), 1, 0, 1, 3);
  int row = 2;
  for (const auto& [name, label] : layout.fields) {
    auto* edit = new QLineEdit(w);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(90);
    vls::shell::InstallCommaToPoint(edit);
    page.fields.push_back(edit);
    // The circle's angle is kept from the stored record but not shown: a
    // circle is the same turned any way.
    if (label == 0) {
      edit->hide();
      continue;
    }
    grid->addWidget(FigureLabel(Text(label), w), row, 0);
    grid->addWidget(edit, row, 1);
    if (!QString::fromLatin1(name).endsWith(u'N')) grid->addWidget(FigureLabel(Text(TextCm), w), row, 2);
    ++row;
  }
  box->addLayout(grid);
  if (layout.flagBox) {
    page.flag = new QCheckBox(Text(layout.flagText), w);
    page.flag->setObjectName(QString::fromLatin1(layout.flagBox));
    box->addWidget(page.flag);
  }
  page.cutOutOnly = layout.cutOutOnly;
  if (layout.modeGroup) {
    auto* group = new QGroupBox(Text(layout.modeTitle), w);
    group->setObjectName(QString::fromLatin1(layout.modeGroup));
    auto* radios = new QVBoxLayout(group);
    page.mode = new QButtonGroup(group);
    for (size_t i = 0; i < layout.modeItems.size(); ++i) {
      auto* radio = new QRadioButton(Text(layout.modeItems[i]), group);
      radios->addWidget(radio);
      page.mode->addButton(radio, static_cast<int>(i));
    }
    page.mode->button(0)->setChecked(true);
    box->addWidget(group);
    connect(page.mode, &QButtonGroup::idToggled, this, [this, &page](int, bool on) {
      if (on) FollowPosition(page);
    });
    FollowPosition(page);
  }
  if (layout.hint) {
    auto* note = FigureLabel(Text(layout.hint), w);
    note->setWordWrap(true);
    box->addWidget(note);
  }
  box->addStretch(1);
  return w;
}

// The boxes that only a cut-out uses are enabled for the cut-out alone; the
// rectangle's check box too (it keeps its check mark when disabled).
void TFormEditF::FollowPosition(KindPage& page) {
  const bool cutOut = page.mode && page.mode->checkedId() == 2;
  for (int i : page.cutOutOnly)
    if (i >= 0 && i < static_cast<int>(page.fields.size())) page.fields[static_cast<size_t>(i)]->setEnabled(cutOut);
  if (page.flag) page.flag->setEnabled(cutOut);
}

int TFormEditF::PageOfKind(int kind) {
  if (kind == 13 || kind == 14 || kind == 18) return 12;
  for (int page = 0; page < PageCount; ++page)
    if (FigurePageKinds[page] == kind) return page;
  return -1;
}

int TFormEditF::KindOfPage(int page) { return page >= 0 && page < PageCount ? FigurePageKinds[page] : -1; }

int TFormEditF::PageOfToolCode(int code) {
  if (code >= 0 && code <= 11) return code;
  switch (code) {
    case 12: case 13: case 14: case 18: return 12;
    case 15: return 13;
    case 16: return 14;
    case 17: return 15;
    case 19: return 16;
    case 20: return 20;
    case 50: return 17;
    case 51: return 18;
    case 52: return 19;
    case 56: return 21;
    case 57: return 22;
    default: return -1;
  }
}

int TFormEditF::PageOfSelectorItem(int item) {
  return item >= 0 && item < SelectorItems ? FigureSelectorItems[item].page : -1;
}

bool TFormEditF::PageBuilt(int page) const {
  QWidget* w = PageControl2->widget(page);
  return w && w->property("figurePageBuilt").toBool();
}

void TFormEditF::SetVertexLabels(const QStringList& labels) {
  for (KindPage& page : m_pages) {
    const int at = page.corner->currentIndex();
    page.corner->clear();
    page.corner->addItems(labels);
    page.corner->setCurrentIndex(at >= 0 && at < labels.size() ? at : (labels.isEmpty() ? -1 : 0));
  }
}

void TFormEditF::SelectorChanged(int item) {
  const int page = PageOfSelectorItem(item);
  if (page >= 0 && PageBuilt(page)) PageControl2->setCurrentIndex(page);
}

void TFormEditF::ResetForAdd(int toolCode, bool showSelector) {
  for (KindPage& page : m_pages) {
    for (QLineEdit* edit : page.fields) edit->clear();
    // The removed corner keeps the corner of its last use; the rhombus's
    // corner box starts without a label; the others on "A".
    if (page.kind == static_cast<int>(shapes::FigureKind::RemovedCorner)) {
      if (page.corner->currentIndex() < 0 && page.corner->count()) page.corner->setCurrentIndex(0);
    } else {
      page.corner->setCurrentIndex(
          page.kind == static_cast<int>(shapes::FigureKind::Rhombus) || !page.corner->count() ? -1 : 0);
    }
    // The rounding keeps the position of its last use.
    if (page.mode && page.kind != static_cast<int>(shapes::FigureKind::Rounding)) page.mode->button(0)->setChecked(true);
    if (page.flag) page.flag->setChecked(false);
  }
  int start = PageOfToolCode(toolCode);
  // The general add starts on the first figure whose page is built.
  if (start < 0 || !PageBuilt(start)) start = -1;
  int item = 0;
  for (int i = 0; i < SelectorItems; ++i) {
    const int page = FigureSelectorItems[i].page;
    if (page >= 0 && PageBuilt(page) && (start < 0 || page == start)) {
      item = i;
      break;
    }
  }
  {
    const QSignalBlocker block(ComboBoxF);
    ComboBoxF->setCurrentIndex(item);
  }
  PageControl2->setCurrentIndex(start >= 0 ? start : PageOfSelectorItem(item));
  ComboBoxF->setVisible(showSelector);
}

void TFormEditF::Fill(const shapes::FigureFields& fields) {
  ComboBoxF->hide();
  const KindPage* page = PageFor(fields.kind);
  if (!page) return;
  for (size_t i = 0; i < page->fields.size(); ++i)
    page->fields[i]->setText(i < static_cast<size_t>(fields.fields.size()) ? fields.fields[static_cast<qsizetype>(i)]
                                                                             : QString());
  page->corner->setCurrentIndex(fields.corner >= 0 && fields.corner < page->corner->count() ? fields.corner : -1);
  if (page->mode) {
    QAbstractButton* mode = page->mode->button(fields.mode);
    (mode ? mode : page->mode->button(0))->setChecked(true);
  }
  if (page->flag) page->flag->setChecked(fields.flag);
  PageControl2->setCurrentIndex(PageOfKind(fields.kind));
}

int TFormEditF::ActivePage() const { return PageControl2->currentIndex(); }

shapes::FigureFields TFormEditF::Fields() const {
  shapes::FigureFields out;
  out.kind = KindOfPage(ActivePage());
  const KindPage* page = PageFor(out.kind);
  if (!page) return out;
  out.corner = std::max(0, page->corner->currentIndex());
  out.mode = page->mode ? std::max(0, page->mode->checkedId()) : 0;
  out.flag = page->flag && page->flag->isChecked();
  for (QLineEdit* edit : page->fields) out.fields.append(edit->text());
  return out;
}

const TFormEditF::KindPage* TFormEditF::PageFor(int kind) const {
  for (const KindPage& page : m_pages)
    if (page.kind == kind) return &page;
  return nullptr;
}

QLineEdit* TFormEditF::Field(int kind, int index) const {
  const KindPage* page = PageFor(kind);
  return page && index >= 0 && index < static_cast<int>(page->fields.size()) ? page->fields[static_cast<size_t>(index)]
                                                                              : nullptr;
}

QComboBox* TFormEditF::CornerBox(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->corner : nullptr;
}

QCheckBox* TFormEditF::FlagBox(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->flag : nullptr;
}

QButtonGroup* TFormEditF::ModeGroup(int kind) const {
  const KindPage* page = PageFor(kind);
  return page ? page->mode : nullptr;
}

}  // namespace vls::editor::ui
