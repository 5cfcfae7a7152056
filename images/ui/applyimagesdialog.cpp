#include "images/ui/applyimagesdialog.h"

#include "images/pictureimage.h"
#include "images/ui/picturetexts.h"
#include "images/ui/previewgrid.h"
#include "platform/databaseerror.h"
#include "platform/prompt.h"
#include "platform/tablechanges.h"
#include "images/textids.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcApplyWindow, "vls.images.apply")

namespace vls::images::ui {

namespace {
constexpr TextId TextApplyBase = txt::ApplyDatabase;
constexpr TextId TextApplyHeading = txt::ApplyCatalogue;
constexpr TextId TextArticle = txt::Article;
constexpr TextId TextK = txt::CoefficientK;
constexpr TextId TextLmin = txt::MinimumLengthLminM;
constexpr TextId TextDmin = txt::MinimumOffsetDmin;
constexpr TextId TextLock = txt::LockScaling;
constexpr TextId TextNewFromFile = txt::NewFile;
constexpr TextId TextReplace = txt::ReplacePicture;
constexpr TextId TextSave = txt::Save;
constexpr TextId TextDeleteApply = txt::DeleteApplyPicture;

QString Number(double v) { return QString::number(v, 'g', 15); }

// The table of the Apply catalogue.
constexpr char ApplyTable[] = "applyimage";
}  // namespace

TFormApplyImages::TFormApplyImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* parent)
    : PictureGridDialog(texts, texts.text(TextApplyBase), texts.text(TextApplyHeading), 340, parent),
      m_db(db),
      m_texts(texts),
      m_prompt(prompt),
      m_store(db) {
  setObjectName(QStringLiteral("FormApplyImages"));
  resize(760, 560);
  auto* form = new QFormLayout;
  Right()->addLayout(form);
  auto edit = [this, form](const char* name, vls::TextId label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    form->addRow(m_texts.text(label), e);
    return e;
  };
  EditArticle = edit("Edit1", TextArticle);
  EditArticle->setMaxLength(100);
  EditCoefficient = edit("Edit2", TextK);
  EditLmin = edit("Edit3", TextLmin);
  EditDmin = edit("Edit4", TextDmin);
  Checkblocksize = new QCheckBox(texts.text(TextLock), this);
  Checkblocksize->setObjectName(QStringLiteral("Checkblocksize"));
  Right()->addWidget(Checkblocksize);
  auto button = [this](const char* name, vls::TextId text) {
    auto* b = new QPushButton(m_texts.text(text), this);
    b->setObjectName(QString::fromLatin1(name));
    Right()->addWidget(b);
    return b;
  };
  ButtonNewFromFile = button("Button1", TextNewFromFile);
  ButtonReplacePicture = button("Button6", TextReplace);
  ButtonSave = button("Button5", TextSave);
  ButtonDelete = button("Button2", TextDelete);
  Right()->addStretch(1);

  Command(ButtonNewFromFile, prompt, [this] { LoadPictureFile(true); });
  Command(ButtonReplacePicture, prompt, [this] {
    if (!m_rows.empty()) LoadPictureFile(false);
  });
  Command(ButtonSave, prompt, [this] { ButtonSaveClick(); });
  Command(ButtonDelete, prompt, [this] { ButtonDeleteClick(); });
  // k, Lmin and Dmin come from the catalogue: shown, not edited.
  for (QLineEdit* e : {EditCoefficient, EditLmin, EditDmin}) e->setReadOnly(true);
  Reopen(0);
  // The catalogue written elsewhere (the background exchange with the picture
  // service) is read anew, on the picture that was current; what this window
  // wrote itself it has read already.
  connect(&vls::ChangesOf(db), &vls::TableChanges::Changed, this, [this](const QStringList& tables) {
    if (!tables.contains(QLatin1String(ApplyTable)) ||
        vls::ChangesOf(m_db).Generation(QLatin1String(ApplyTable)) == m_seen)
      return;
    try {
      Reload();
    } catch (const vls::DatabaseError& e) {
      qCWarning(lcApplyWindow).noquote() << "the Apply window kept its list:" << e.message();
    }
  });
}

std::optional<ApplyRow> TFormApplyImages::Current() const {
  const int row = CurrentRow();
  if (row < 0 || row >= int(m_rows.size())) return std::nullopt;
  return m_rows[std::size_t(row)];
}

bool TFormApplyImages::Locate(int idImage) { return LocateKey(idImage); }

void TFormApplyImages::Reload() {
  const std::optional<ApplyRow> current = Current();
  Reopen(current ? current->id_image : 0);
}

bool TFormApplyImages::LocateServer(int idServer) {
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].id_server == idServer) {
      SetCurrent(int(r));
      return true;
    }
  return false;
}

QImage TFormApplyImages::LoadPicture(int key) { return DecodePicture(m_store.Data(key), ApplyDrawPixelBudget); }

void TFormApplyImages::ShowCurrent() {
  const std::optional<ApplyRow> current = Current();
  EditArticle->setText(current ? current->filname : QString());
  EditCoefficient->setText(current ? Number(current->kl) : QString());
  EditLmin->setText(current ? Number(current->lmin) : QString());
  EditDmin->setText(current ? Number(current->deltamin) : QString());
  Checkblocksize->setChecked(current && current->blocksize == 1);
}

void TFormApplyImages::Reopen(int locateId) {
  m_rows = m_store.List();
  m_seen = vls::ChangesOf(m_db).Generation(QLatin1String(ApplyTable));
  Rebuild(locateId);
}

void TFormApplyImages::ButtonSaveClick() {
  const std::optional<ApplyRow> current = Current();
  if (!current) return;
  m_store.Save(current->id_image, EditArticle->text(), Checkblocksize->isChecked(),
               LeadingNumber(EditCoefficient->text()), LeadingNumber(EditLmin->text()),
               LeadingNumber(EditDmin->text()));
  Reopen(current->id_image);
}

void TFormApplyImages::ButtonDeleteClick() {
  if (m_prompt.question(m_texts.text(TextInformation), m_texts.text(TextDeleteApply)) != vls::PromptAnswer::Yes) return;
  const std::optional<ApplyRow> current = Current();
  if (!current) return;
  m_store.Delete(current->id_image);
  Reopen(0);
}

void TFormApplyImages::LoadPictureFile(bool isNew) {
  vls::FileDialogRequest request;
  request.title = m_texts.text(isNew ? TextNewFromFile : TextReplace);
  request.filter = PictureFileFilter(m_texts.text(TextPictureFiles));
  request.defaultExtension = QStringLiteral("png");
  if (const std::optional<vls::FileChoice> choice = m_prompt.openFile(request)) StoreFile(choice->path, isNew);
  raise();
}

bool TFormApplyImages::StoreFile(const QString& path, bool isNew) {
  std::optional<int> id;
  if (isNew) {
    id = m_store.Add(path);
  } else if (const std::optional<ApplyRow> current = Current(); current && m_store.Replace(current->id_image, path)) {
    id = current->id_image;
  }
  if (!id) {
    m_prompt.warning(m_texts.text(TextInformation), m_texts.text(TextNotAPicture).arg(path));
    return false;
  }
  Reopen(*id);
  return true;
}

}  // namespace vls::images::ui

#include "moc_applyimagesdialog.cpp"
