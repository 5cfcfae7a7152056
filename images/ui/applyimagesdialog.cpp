#include "images/ui/applyimagesdialog.h"

#include "images/pictureimage.h"
#include "images/ui/picturetexts.h"
#include "images/ui/picturetexts.h"
#include "images/ui/previewgrid.h"
#include "platform/prompt.h"
#include "texts/texttable.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::images::ui {

namespace {
enum : int {
  TextApplyBase = 1664, TextApplyHeading = 1665, TextArticle = 1666, TextK = 1667, TextLmin = 1668, TextDmin = 1669,
  TextLock = 1670, TextNewFromFile = 1671, TextReplace = 1679, TextSave = 1680, TextDeleteApply = 1681,
};

QString Number(double v) { return QString::number(v, 'g', 15); }
}  // namespace

TFormApplyImages::TFormApplyImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_db(db), m_texts(texts), m_prompt(prompt), m_store(db) {
  setObjectName(QStringLiteral("FormApplyImages"));
  setWindowTitle(texts.text(TextApplyBase));
  resize(760, 560);
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel(texts.text(TextApplyHeading), this);
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  root->addWidget(heading);
  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);

  auto* left = new QVBoxLayout;
  body->addLayout(left);
  auto* navigator = new QHBoxLayout;
  left->addLayout(navigator);
  AddNavigator(
      navigator, this, [this] { return int(m_rows.size()); }, [this] { return m_current; },
      [this](int row) { SetCurrent(row); });
  DrawGrid1 = new PreviewGrid(340, this);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  DrawGrid1->setMinimumWidth(365);
  left->addWidget(DrawGrid1, 1);
  DrawGrid1->CellAt = [this](int row) -> PreviewGrid::Cell {
    if (row < 0 || row >= int(m_rows.size())) return {};
    return {Preview(m_rows[std::size_t(row)].id_image), m_rows[std::size_t(row)].filname};
  };
  connect(DrawGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
    if (row != m_current && row >= 0) SetCurrent(row);
  });

  auto* right = new QVBoxLayout;
  body->addLayout(right, 1);
  auto* form = new QFormLayout;
  right->addLayout(form);
  auto edit = [this, form](const char* name, int label) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    form->addRow(m_texts.text(label), e);
    return e;
  };
  Edit1 = edit("Edit1", TextArticle);
  Edit1->setMaxLength(100);
  Edit2 = edit("Edit2", TextK);
  Edit3 = edit("Edit3", TextLmin);
  Edit4 = edit("Edit4", TextDmin);
  Checkblocksize = new QCheckBox(texts.text(TextLock), this);
  Checkblocksize->setObjectName(QStringLiteral("Checkblocksize"));
  right->addWidget(Checkblocksize);
  auto button = [this, right](const char* name, int text) {
    auto* b = new QPushButton(m_texts.text(text), this);
    b->setObjectName(QString::fromLatin1(name));
    right->addWidget(b);
    return b;
  };
  Button1 = button("Button1", TextNewFromFile);
  Button6 = button("Button6", TextReplace);
  Button5 = button("Button5", TextSave);
  Button2 = button("Button2", TextDelete);
  right->addStretch(1);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  buttons->addStretch(1);
  Button3 = new QPushButton(texts.text(TextOk), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  Button4 = new QPushButton(texts.text(TextCancel), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  buttons->addWidget(Button3);
  buttons->addWidget(Button4);

  connect(Button1, &QPushButton::clicked, this, [this] { LoadPictureFile(true); });
  connect(Button6, &QPushButton::clicked, this, [this] {
    if (!m_rows.empty()) LoadPictureFile(false);
  });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
  // k, Lmin and Dmin come from the catalogue: shown, not edited.
  for (QLineEdit* e : {Edit2, Edit3, Edit4}) e->setReadOnly(true);
  Reopen(0);
}

std::optional<ApplyRow> TFormApplyImages::Current() const {
  if (m_current < 0 || m_current >= int(m_rows.size())) return std::nullopt;
  return m_rows[std::size_t(m_current)];
}

bool TFormApplyImages::Locate(int idImage) {
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].id_image == idImage) {
      SetCurrent(int(r));
      return true;
    }
  return false;
}

bool TFormApplyImages::LocateServer(int idServer) {
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].id_server == idServer) {
      SetCurrent(int(r));
      return true;
    }
  return false;
}

QImage TFormApplyImages::Preview(int idImage) {
  if (auto it = m_previews.constFind(idImage); it != m_previews.cend()) return *it;
  QImage image = DecodePicture(m_store.Data(idImage), ApplyDrawPixelBudget);
  if (!image.isNull() && (image.width() > 340 || image.height() > 340))
    image = image.scaled(340, 340, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  m_previews.insert(idImage, image);
  return image;
}

void TFormApplyImages::SetCurrent(int row) {
  m_current = m_rows.empty() ? -1 : std::clamp(row, 0, int(m_rows.size()) - 1);
  DrawGrid1->SetCurrentRow(m_current);
  const std::optional<ApplyRow> current = Current();
  Edit1->setText(current ? current->filname : QString());
  Edit2->setText(current ? Number(current->kl) : QString());
  Edit3->setText(current ? Number(current->lmin) : QString());
  Edit4->setText(current ? Number(current->deltamin) : QString());
  Checkblocksize->setChecked(current && current->blocksize == 1);
}

void TFormApplyImages::Reopen(int locateId) {
  m_rows = m_store.List();
  m_previews.clear();
  DrawGrid1->SetRowCount(int(m_rows.size()));
  if (locateId == 0 || !Locate(locateId)) SetCurrent(std::max(0, std::min(m_current, int(m_rows.size()) - 1)));
}

void TFormApplyImages::Button5Click() {
  const std::optional<ApplyRow> current = Current();
  if (!current) return;
  m_store.Save(current->id_image, Edit1->text(), Checkblocksize->isChecked(), LeadingNumber(Edit2->text()),
               LeadingNumber(Edit3->text()), LeadingNumber(Edit4->text()));
  Reopen(current->id_image);
}

void TFormApplyImages::Button2Click() {
  if (m_prompt.question(m_texts.text(TextInformation), m_texts.text(TextDeleteApply)) != vls::PromptAnswer::Yes)
    return;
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
