/*
 * Builds the settings dialog in code and moves values between its controls and a ParamForm. The
 * build functions create the controls and enter most of them in maps by setting key; Fill() and
 * Form() then walk those maps, while a few controls are carried by hand. ApplyTexts() gives the
 * controls their captions, finding them by object name, and runs again when the language changes.
 * Questions that need the database or another window go to the host, which is set only while the
 * dialog runs. The dialog is reused between runs, so Fill() and FillCompany() must precede each
 * showing.
 */
#include "app/settings/tfparamdlg.h"

#include "texts/mainformtexts.h"
#include "app/textids.h"
#include "texts/texttable.h"
#include "texts/ui/applytexts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace vls::settings {

namespace {

using vls::TextAssignment;
using vls::TextTarget;

// The logo frame's picture area in pixels: the label is fixed to it, logos are scaled into it and
// the white picture fills it.
constexpr QSize LogoSize(168, 95);

// The pages in page order: object name and caption text.
struct PageRow {
  // Becomes the page widget's object name.
  const char* name;
  int text;
  // A page that is not shown still takes its place in the tab control, so the positions of the
  // pages after it do not move.
  bool shown;
};
// The constructor adds the pages in this order and page() finds them by position, so moving a row
// here without the Page values would put controls on the wrong page.
const PageRow Pages[] = {{"TabSheet2", 1502, true},  {"TabSheet8", 135, true},   {"TabSheet1", 383, false},
                         {"TabSheet5", 206, true},   {"TabSheet4", 1503, false}, {"TabSheet6", 422, true},
                         {"TabSheet7", 1504, false}, {"TabPerson", 1611, true}};

// The dialog's captions and list entries (the language list is set apart).
const TextAssignment Texts[] = {
    {TextTarget::Caption, "Label33", -1, 635},
    {TextTarget::Caption, "Label17", -1, 638},
    {TextTarget::Caption, "Label18", -1, 490},
    {TextTarget::Caption, "Label19", -1, 199},
    {TextTarget::Caption, "Label7", -1, 366},
    {TextTarget::Caption, "Label8", -1, 1499},
    {TextTarget::Caption, "Label5", -1, 639},
    {TextTarget::Caption, "Label6", -1, 641},
    {TextTarget::Caption, "Label14", -1, 651},
    {TextTarget::Caption, "Label15", -1, 1499},
    {TextTarget::Caption, "Label28", -1, 642},
    {TextTarget::Caption, "Label29", -1, 643},
    {TextTarget::Caption, "Label30", -1, 644},
    {TextTarget::Caption, "Label31", -1, 329},
    {TextTarget::Caption, "Label32", -1, 330},
    {TextTarget::Caption, "Label47", -1, 633},
    {TextTarget::Caption, "Label48", -1, 640},
    {TextTarget::Caption, "Label49", -1, 1090},
    {TextTarget::Caption, "Label51", -1, 1500},
    {TextTarget::Caption, "LabelLang", -1, 1318},
    {TextTarget::Caption, "OKBtn", -1, 368},
    {TextTarget::Caption, "CancelBtn", -1, 367},
    {TextTarget::Caption, "Button6", -1, 1507},
    {TextTarget::Caption, "Button2", -1, 1507},
    {TextTarget::Caption, "CheckBoxSetka", -1, 646},
    {TextTarget::Caption, "CheckBoxRazm", -1, 647},
    {TextTarget::Caption, "CheckPeres", -1, 648},
    {TextTarget::Caption, "CheckDayR", -1, 632},
    {TextTarget::Caption, "CheckBoxOut", -1, 649},
    {TextTarget::Caption, "CheckDugSol", -1, 650},
    {TextTarget::Caption, "Label36", -1, 379},
    {TextTarget::Caption, "Label42", -1, 652},
    {TextTarget::Caption, "Label46", -1, 1521},
    {TextTarget::Caption, "Labelvat_rate", -1, 1751},
    {TextTarget::Item, "ComboMirror", 0, 381},
    {TextTarget::Item, "ComboMirror", 1, 380},
    {TextTarget::Item, "Combotype_k", 0, 653},
    {TextTarget::Item, "Combotype_k", 1, 1308},
    {TextTarget::Item, "Combotype_k", 2, 1582},
    {TextTarget::Caption, "Label54", -1, 1583},
    {TextTarget::Item, "Combotype_search", 0, 1584},
    {TextTarget::Item, "Combotype_search", 1, 1585},
    {TextTarget::Item, "Combotype_search", 2, 1586},
    {TextTarget::Item, "ComboBoxOffice", 0, 1524},
    {TextTarget::Item, "ComboBoxOffice", 1, 1525},
    {TextTarget::Caption, "Label61", -1, 1596},
    {TextTarget::Caption, "Checkname_numzak", -1, 1598},
    {TextTarget::Caption, "Checkforenumzak", -1, 1599},
    {TextTarget::Caption, "Checkset_optimized_cut", -1, 1592},
    {TextTarget::Caption, "Checkconstruct_only_side", -1, 1594},
    // The own company page.
    {TextTarget::Caption, "Label69", -1, 1610},
    {TextTarget::Caption, "Label62", -1, 1613},
    {TextTarget::Caption, "Label63", -1, 428},
    {TextTarget::Caption, "Label64", -1, 430},
    {TextTarget::Caption, "Label66", -1, 1609},
    {TextTarget::Caption, "Label65", -1, 431},
    {TextTarget::Caption, "Label67", -1, 432},
    {TextTarget::Caption, "Label70", -1, 704},
    {TextTarget::Caption, "Button5", -1, 693},
    {TextTarget::Caption, "Button3", -1, 692},
};

// The language list names the eight slots in slot order.
const int LanguageNames[] = {1319, 1320, 1321, 1322, 1323, 1324, 1325, 1630};

// The own company page's edits: object name, label and column.
struct CompanyEdit {
  const char* edit;
  const char* label;
  // The key of the edit in m_company, and so in the fields that FillCompany() takes and
  // CompanyFields() returns.
  const char* column;
};
const CompanyEdit CompanyEdits[] = {{"DBEdit2", "Label62", "nik"},   {"DBEdit50", "Label63", "company"},
                                    {"DBEdit6", "Label64", "gorod"}, {"Edit40", "Label66", "ulica"},
                                    {"DBEdit10", "Label65", "tel"},  {"DBEdit13", "Label67", "email"},
                                    {"Edit3", "Label68", "telmob"}};

// Creates a child widget that its parent owns. The object name is more than a label: the caption
// table and the findChild() calls reach the control through it, so a renamed control loses its
// caption or makes a lookup return null.
template <typename W>
W* Make(QWidget* parent, const char* name) {
  auto* w = new W(parent);
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The entries start blank and get their words later by position, so count must cover the highest
// entry the caption tables name. They must exist before Fill(), since a combo box cannot select an
// entry it does not have.
QComboBox* ListOf(QWidget* parent, const char* name, int count) {
  auto* combo = Make<QComboBox>(parent, name);
  for (int i = 0; i < count; ++i) combo->addItem(QString());
  return combo;
}

// A caption written around its field ("Планировать производство через
// ____ дней"): the run of blanks stands for the field, so the words after it
// go to the label behind the field, where they are read.
void SplitAroundField(QLabel* before, QLabel* after) {
  // Three or more blanks make a gap, so ordinary spaces between words do not split. "Plan in
  // days" leaves "Plan in" before the field and puts "days" behind it.
  static const QRegularExpression gap(QStringLiteral("\\s{3,}"));
  const QString text = before->text();
  const QRegularExpressionMatch m = gap.match(text);
  // Without a gap the whole text stays in front and the label behind is emptied, so no unit of the
  // previous language remains there.
  before->setText(m.hasMatch() ? text.left(m.capturedStart()).trimmed() : text.trimmed());
  after->setText(m.hasMatch() ? text.mid(m.capturedEnd()).trimmed() : QString());
}

QPixmap WhitePicture() {
  // A new pixmap has undefined contents until it is filled.
  QPixmap white(LogoSize);
  white.fill(Qt::white);
  return white;
}

}  // namespace

// All pages are added before any is built, because the build functions get their page from the tab
// control. Pages without a build function stay empty here; settings without a control pass through
// m_form instead.
TFparamDlg::TFparamDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TFparamDlg"));
  auto* outer = new QVBoxLayout(this);
  PageControlSettings = Make<QTabWidget>(this, "PageControl1");
  for (const PageRow& row : Pages) {
    QWidget* p = Make<QWidget>(PageControlSettings, row.name);
    PageControlSettings->addTab(p, QString());
    // A hidden page is disabled too, so that Ctrl+Tab passes it by.
    PageControlSettings->setTabVisible(PageControlSettings->count() - 1, row.shown);
    PageControlSettings->setTabEnabled(PageControlSettings->count() - 1, row.shown);
  }
  outer->addWidget(PageControlSettings);
  buildBasic(page(PageBasic));
  buildConstruction(page(PageBuild));
  buildArea(page(PageArea));
  buildPrint(page(PagePrint));
  buildPerson(page(PagePerson));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = Make<QPushButton>(this, "OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = Make<QPushButton>(this, "CancelBtn");
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  outer->addLayout(buttons);
  // The caller tells the two ways out by the result of exec(): Accepted writes the settings,
  // anything else drops them and restores the language.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  resize(662, 420);
}

QWidget* TFparamDlg::page(Page index) const { return PageControlSettings->widget(index); }

// Entering a control under its setting key is all that Fill() and Form() need to carry it. Keys
// must be unique within a map: a second control under the same key replaces the first, which is
// then neither filled nor read.
void TFparamDlg::bindEdit(const char* key, QLineEdit* edit) { m_edits.insert(QLatin1String(key), edit); }
void TFparamDlg::bindCheck(const char* key, QCheckBox* box) { m_checks.insert(QLatin1String(key), box); }
void TFparamDlg::bindCombo(const char* key, QComboBox* combo) { m_combos.insert(QLatin1String(key), combo); }

// The helpers below share the row counter by reference, so the order of the calls is the order on
// the page. A line that places the last widget of its row steps the counter on with row++.
void TFparamDlg::buildBasic(QWidget* p) {
  auto* grid = new QGridLayout(p);
  int row = 0;
  auto folder = [&](const char* labelName, const char* editName, const char* buttonName, const char* key) {
    QLabel* label = Make<QLabel>(p, labelName);
    QLineEdit* edit = Make<QLineEdit>(p, editName);
    // The path changes only through the browse button or Fill(), not by typing.
    edit->setReadOnly(true);
    QPushButton* browse = Make<QPushButton>(p, buttonName);
    browse->setFixedWidth(32);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1, 1, 2);
    grid->addWidget(browse, row, 3);
    bindEdit(key, edit);
    // The edit is captured by value because this handler outlives the helper's local variables. No
    // host or no folder chosen leaves the path as it was.
    connect(browse, &QPushButton::clicked, this, [this, edit] {
      if (!m_host) return;
      if (const std::optional<QString> chosen = m_host->chooseFolder(edit->text())) edit->setText(*chosen);
    });
    ++row;
  };
  folder("Label33", "EditFileSave5", "Button6", "FileSave5");
  folder("Label51", "EditFileSave1", "Button2", "FileSave1");

  auto labelled = [&](const char* labelName, QWidget* control, QWidget* unit = nullptr) {
    grid->addWidget(Make<QLabel>(p, labelName), row, 0);
    grid->addWidget(control, row, 1);
    if (unit) grid->addWidget(unit, row, 2);
    ++row;
  };
  // Left out of the maps: a language pick takes effect at once through languagePicked and does not
  // travel in the form.
  ComboBoxLanguage = ListOf(p, "ComboBoxEx1", std::size(LanguageNames));
  labelled("LabelLang", ComboBoxLanguage);
  // activated comes only from the user. ApplyTexts() selects the current slot in code, and with
  // currentIndexChanged that would be reported as a new pick.
  connect(ComboBoxLanguage, &QComboBox::activated, this, [this](int index) { emit languagePicked(index); });
  QComboBox* office = ListOf(p, "ComboBoxOffice", 2);
  bindCombo("fl_office", office);
  labelled("Label49", office);

  QCheckBox* dayR = Make<QCheckBox>(p, "CheckDayR");
  QLineEdit* days = Make<QLineEdit>(p, "Editn_day");
  bindCheck("flDayR", dayR);
  bindEdit("n_day", days);
  grid->addWidget(dayR, row, 0);
  grid->addWidget(days, row, 1);
  grid->addWidget(Make<QLabel>(p, "Label47"), row++, 2);
  QCheckBox* quit = Make<QCheckBox>(p, "CheckBoxOut");
  bindCheck("Quit", quit);
  grid->addWidget(quit, row++, 0, 1, 3);

  // Also left out of the maps; Fill() and Form() carry it by hand under "type_k".
  Combotype_k = ListOf(p, "Combotype_k", 3);
  labelled("Label42", Combotype_k);
  connect(Combotype_k, &QComboBox::activated, this, [this](int entry) {
    if (!m_host) return;
    // The host gets the contents as they stand now, unsaved typing included, and only the
    // next-number part is taken back. A kind without the shared counter thus keeps the typed
    // number but disables the field. The entry is a list position, not a kind code: position 1 is
    // code 6.
    ParamForm f = Form();
    m_host->numberingKindPicked(f, entry);
    EditNumzak->setText(f.nextNumber);
    EditNumzak->setEnabled(f.nextNumberEnabled);
    findChild<QLabel*>(QStringLiteral("Label61"))->setEnabled(f.nextNumberEnabled);
  });
  EditNumzak = Make<QLineEdit>(p, "EditNumzak");
  EditNumzak->setMaxLength(16);
  labelled("Label61", EditNumzak);
  QCheckBox* nameInNumber = Make<QCheckBox>(p, "Checkname_numzak");
  bindCheck("name_numzak", nameInNumber);
  grid->addWidget(nameInNumber, row++, 0, 1, 3);
  // The prefix pair has its own members in the form, so it is not bound; Fill() and Form() look
  // both controls up by name.
  QCheckBox* prefixOn = Make<QCheckBox>(p, "Checkforenumzak");
  QLineEdit* prefix = Make<QLineEdit>(p, "Editforenumzak");
  prefix->setMaxLength(20);
  grid->addWidget(prefixOn, row, 0);
  grid->addWidget(prefix, row++, 1);

  QLineEdit* dayPlan = Make<QLineEdit>(p, "Editday_plan");
  bindEdit("day_plan", dayPlan);
  // The unit label has no entry in the caption table: its words are split off Label46 by
  // SplitAroundField().
  labelled("Label46", dayPlan, Make<QLabel>(p, "Label46Unit"));
  QLineEdit* vat = Make<QLineEdit>(p, "Editvat_rate");
  bindEdit("vat_rate", vat);
  labelled("Labelvat_rate", vat);
  QComboBox* search = ListOf(p, "Combotype_search", 3);
  bindCombo("type_search", search);
  labelled("Label54", search);
  grid->setColumnStretch(1, 1);
  // The empty row after the last one takes the spare height and keeps the controls together at the
  // top.
  grid->setRowStretch(row, 1);
}

void TFparamDlg::buildConstruction(QWidget* p) {
  auto* grid = new QGridLayout(p);
  int row = 0;
  // Returns the edit so that the callers which need range checks can keep it; the others ignore
  // the result.
  auto numberRow = [&](const char* labelName, const char* editName, const char* key, const char* unitName = nullptr) {
    QLineEdit* edit = Make<QLineEdit>(p, editName);
    bindEdit(key, edit);
    grid->addWidget(Make<QLabel>(p, labelName), row, 0);
    grid->addWidget(edit, row, 1);
    if (unitName) grid->addWidget(Make<QLabel>(p, unitName), row, 2);
    ++row;
    return edit;
  };
  auto checkRow = [&](const char* name, const char* key) {
    QCheckBox* box = Make<QCheckBox>(p, name);
    bindCheck(key, box);
    grid->addWidget(box, row++, 0, 1, 3);
  };
  EditAng = numberRow("Label6", "EditAng", "DefAng");
  checkRow("CheckBoxSetka", "Setka");
  checkRow("CheckBoxRazm", "f_razm");
  numberRow("Label5", "EditnDigit", "nDigit", "Label48");
  EditZoom = numberRow("Label7", "EditZoom", "Zoom", "Label8");
  checkRow("CheckDugSol", "fl_dugsol");
  numberRow("Label28", "Edit_test_num", "test_num");
  numberRow("Label29", "Edit_test_side", "test_side", "Label31");
  numberRow("Label30", "Edit_test_ang", "test_ang", "Label32");
  QLineEdit* error = numberRow("Label14", "EditPogrMax", "PogrMax", "Label15");
  checkRow("Checkconstruct_only_side", "construct_only_side");
  checkRow("CheckPeres", "f_Peres");
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);

  // Kept in range on every key; a key in the error edit checks the scale too.
  connect(EditAng, &QLineEdit::textEdited, this, [this](const QString& text) {
    // With 25 in the field, typing another 0 gives 250, which becomes 100. setText() does not emit
    // textEdited, so the correction does not call this handler again, and skipping it for
    // unchanged text leaves the cursor where the user had it.
    if (const QString kept = ClampCornerCountText(text); kept != text) EditAng->setText(kept);
  });
  auto keepZoom = [this] {
    // Read from the edit, not from the signal's argument: this handler also serves the error edit,
    // whose argument would be the error value. A scale of 450 becomes 400.
    const QString text = EditZoom->text();
    if (const QString kept = ClampZoomText(text); kept != text) EditZoom->setText(kept);
  };
  connect(EditZoom, &QLineEdit::textEdited, this, keepZoom);
  connect(error, &QLineEdit::textEdited, this, keepZoom);
}

void TFparamDlg::buildArea(QWidget* p) {
  auto* grid = new QGridLayout(p);
  QCheckBox* optimize = Make<QCheckBox>(p, "Checkset_optimized_cut");
  bindCheck("set_optimized_cut", optimize);
  grid->addWidget(optimize, 0, 0, 1, 2);
  QComboBox* mirror = ListOf(p, "ComboMirror", 2);
  bindCombo("fl_mirror", mirror);
  grid->addWidget(Make<QLabel>(p, "Label36"), 1, 0);
  grid->addWidget(mirror, 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(2, 1);
}

void TFparamDlg::buildPrint(QWidget* p) {
  auto* grid = new QGridLayout(p);
  grid->addWidget(Make<QLabel>(p, "Label17"), 0, 0, 1, 2);
  const struct {
    const char* label;
    const char* edit;
    const char* key;
  } rows[] = {{"Label18", "EditList1", "n_page1"}, {"Label19", "EditList2", "n_page2"}};
  int row = 1;
  for (const auto& r : rows) {
    QSpinBox* copies = Make<QSpinBox>(p, r.edit);
    // The range also limits what Fill() sets: a missing or unreadable count converts to 0 and
    // shows as 1, and 150 shows as 100. Form() then returns the limited number.
    copies->setRange(1, 100);
    // Spin boxes have a map of their own, but their values live as text in the form beside those
    // of the edits.
    m_spins.insert(QLatin1String(r.key), copies);
    grid->addWidget(Make<QLabel>(p, r.label), row, 0);
    grid->addWidget(copies, row++, 1);
  }
  grid->setColumnStretch(2, 1);
  grid->setRowStretch(row, 1);
}

void TFparamDlg::buildPerson(QWidget* p) {
  auto* grid = new QGridLayout(p);
  grid->addWidget(Make<QLabel>(p, "Label69"), 0, 0, 1, 2);
  int row = 1;
  for (const CompanyEdit& e : CompanyEdits) {
    QLabel* label = Make<QLabel>(p, e.label);
    QLineEdit* edit = Make<QLineEdit>(p, e.edit);
    // The limit cuts text set by code as well as typed text, so a lower one would shorten longer
    // stored values when the page is filled.
    edit->setMaxLength(e.column == QLatin1String("ulica") ? 100 : 50);
    m_company.insert(QLatin1String(e.column), edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row++, 1);
  }
  // A fixed caption: Label68 is not in the caption table, so a language change leaves it alone.
  findChild<QLabel*>(QStringLiteral("Label68"))->setText(QStringLiteral("www"));

  auto* logo = new QVBoxLayout;
  logo->addWidget(Make<QLabel>(p, "Label70"));
  auto* frame = Make<QFrame>(p, "Panel6");
  frame->setFrameShape(QFrame::Panel);
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(1, 1, 1, 1);
  ImageLogo = Make<QLabel>(frame, "Image1");
  ImageLogo->setFixedSize(LogoSize);
  ImageLogo->setAlignment(Qt::AlignCenter);
  frameLayout->addWidget(ImageLogo);
  logo->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  QPushButton* load = Make<QPushButton>(p, "Button5");
  QPushButton* remove = Make<QPushButton>(p, "Button3");
  buttons->addWidget(load);
  buttons->addWidget(remove);
  logo->addLayout(buttons);
  logo->addStretch();
  // The logo block stands beside the edits from row 1 down. After seven edits row is 8, so it
  // spans 7 rows and leaves the heading in row 0 free.
  grid->addLayout(logo, 1, 2, row - 1, 1);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(row, 1);
  connect(load, &QPushButton::clicked, this, [this] {
    if (m_host) m_host->chooseLogo();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // Only notes the wish and blanks the picture; the stored logo is removed when the dialog is
    // accepted, so Cancel leaves it.
    m_logoRemoved = true;
    ImageLogo->setPixmap(WhitePicture());
  });
}

// Shows a logo just chosen and takes back an earlier removal. The reset matters because the caller
// asks LogoRemoved() before it looks at the chosen logo; with the flag still set, the choice would
// be lost. Pressing remove after choosing sets the flag again, so the last action wins.
void TFparamDlg::ShowLogo(const QImage& logo) {
  m_logoRemoved = false;
  // Scaling keeps the proportions: a logo of 336 x 100 becomes 168 x 50 and is centred by the
  // label's alignment. A null image shows as white.
  ImageLogo->setPixmap(logo.isNull()
                           ? WhitePicture()
                           : QPixmap::fromImage(logo.scaled(LogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFparamDlg::SetLogoChooserAvailable(bool available) {
  // The lookup is used without a null check, so the button must keep this object name.
  findChild<QPushButton*>(QStringLiteral("Button5"))->setEnabled(available);
}

void TFparamDlg::ApplyTexts(const vls::TextTable& texts) {
  setWindowTitle(texts.text(txt::Settings));
  for (int i = 0; i < PageControlSettings->count(); ++i)
    PageControlSettings->setTabText(i, texts.text(vls::TextId::FromNumber(Pages[i].text)));
  for (const TextAssignment& entry : Texts) vls::ApplyTextAssignment(this, entry, texts);
  // Must follow the caption pass, which puts the whole text back into Label46. Run on an already
  // split label, it would find no gap and empty the unit.
  SplitAroundField(findChild<QLabel*>(QStringLiteral("Label46")), findChild<QLabel*>(QStringLiteral("Label46Unit")));
  for (int i = 0; i < int(std::size(LanguageNames)); ++i)
    ComboBoxLanguage->setItemText(i, texts.text(vls::TextId::FromNumber(LanguageNames[i])));
  // Shows the slot in use, which also brings the list back after a cancelled language change.
  ComboBoxLanguage->setCurrentIndex(texts.slot());
}

// Puts a form into the controls. A key the form lacks gives an empty edit, an unchecked box or a
// list without a choice, so nothing of the previous run stays in a bound control.
void TFparamDlg::Fill(const ParamForm& form, bool exportFolderEnabled) {
  // Kept whole so that Form() can hand back the values of settings that have no control here.
  m_form = form;
  for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) it.value()->setText(form.text.value(it.key()));
  for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) it.value()->setChecked(form.check.value(it.key()));
  for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it)
    it.value()->setCurrentIndex(form.index.value(it.key(), -1));
  for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it) it.value()->setValue(form.text.value(it.key()).toInt());
  // Selecting in code does not emit activated, so the host is not asked; at this point the caller
  // has not set it yet.
  Combotype_k->setCurrentIndex(form.index.value(QStringLiteral("type_k"), -1));
  EditNumzak->setText(form.nextNumber);
  EditNumzak->setEnabled(form.nextNumberEnabled);
  findChild<QLabel*>(QStringLiteral("Label61"))->setEnabled(form.nextNumberEnabled);
  findChild<QCheckBox*>(QStringLiteral("Checkforenumzak"))->setChecked(form.prefixOn);
  findChild<QLineEdit*>(QStringLiteral("Editforenumzak"))->setText(form.prefix);
  // Without the export, the folder row is greyed out, but its path is still filled in and returned
  // by Form().
  for (const char* name : {"Label51", "EditFileSave1", "Button2"})
    findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(exportFolderEnabled);
  // The dialog is reused, so it would otherwise open on the page last looked at.
  PageControlSettings->setCurrentIndex(PageBasic);
}

ParamForm TFparamDlg::Form() const {
  // Starts from the form given to Fill() and overwrites what the controls hold; starting from an
  // empty form would lose the settings without a control.
  ParamForm f = m_form;
  for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it) f.text[it.key()] = it.value()->text();
  for (auto it = m_checks.cbegin(); it != m_checks.cend(); ++it) f.check[it.key()] = it.value()->isChecked();
  for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it) f.index[it.key()] = it.value()->currentIndex();
  for (auto it = m_spins.cbegin(); it != m_spins.cend(); ++it) f.text[it.key()] = QString::number(it.value()->value());
  f.index[QStringLiteral("type_k")] = Combotype_k->currentIndex();
  f.nextNumber = EditNumzak->text();
  f.nextNumberEnabled = EditNumzak->isEnabled();
  f.prefixOn = findChild<QCheckBox*>(QStringLiteral("Checkforenumzak"))->isChecked();
  f.prefix = findChild<QLineEdit*>(QStringLiteral("Editforenumzak"))->text();
  return f;
}

// Without fields there is no company row to edit: the edits and the remove button are disabled and
// the edits keep their text. The removal flag is cleared first, or a removal from an earlier run
// would count for this one.
void TFparamDlg::FillCompany(const std::optional<QHash<QString, QString>>& fields, const QImage& logo) {
  m_logoRemoved = false;
  for (auto it = m_company.cbegin(); it != m_company.cend(); ++it) {
    if (fields) it.value()->setText(fields->value(it.key()));
    it.value()->setEnabled(fields.has_value());
  }
  findChild<QPushButton*>(QStringLiteral("Button3"))->setEnabled(fields.has_value());
  // A logo is shown whenever there is one. Without one, the picture turns white if there is a
  // company row and is otherwise left as it is.
  if (!logo.isNull())
    ImageLogo->setPixmap(QPixmap::fromImage(logo.scaled(LogoSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  else if (fields)
    ImageLogo->setPixmap(WhitePicture());
}

// Returns the text of every company edit by column, changed or not; the caller passes it on
// together with the row it read before.
QHash<QString, QString> TFparamDlg::CompanyFields() const {
  QHash<QString, QString> fields;
  for (auto it = m_company.cbegin(); it != m_company.cend(); ++it) fields.insert(it.key(), it.value()->text());
  return fields;
}

void TFparamDlg::closeEvent(QCloseEvent* event) {
  // The close box keeps the changes, as OK does.
  event->ignore();
  // Ends exec() with Accepted. The default close handling would reject the dialog, as Escape still
  // does, and the changes would be dropped.
  accept();
}

}  // namespace vls::settings

#include "moc_tfparamdlg.cpp"
