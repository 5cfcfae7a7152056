#include "images/ui/dbimagesdialog.h"

#include "images/pictureimage.h"
#include "images/ui/picturetexts.h"
#include "images/ui/previewgrid.h"
#include "platform/prompt.h"
#include "texts/texttable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::images::ui {

namespace {
enum : int {
  TextImage = 80,
  TextDeleteQuestion = 85,
  TextPictureBase = 800,
  TextLoadFromFile = 801,
};
}  // namespace

TFormDBImages::TFormDBImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, PictureTable table,
                             int imageOrder, QWidget* parent)
    : PictureGridDialog(texts, texts.text(TextPictureBase), texts.text(TextPictureBase), 250, parent),
      m_db(db),
      m_texts(texts),
      m_prompt(prompt),
      m_table(table),
      m_imageOrder(imageOrder),
      m_store(db) {
  setObjectName(QStringLiteral("FormDBImages"));
  resize(668, 551);
  auto* tools = new QHBoxLayout;
  LeftTop()->addLayout(tools);
  Button1 = new QPushButton(texts.text(TextLoadFromFile), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(texts.text(TextDelete), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  tools->addWidget(Button1);
  tools->addWidget(Button2);

  auto* nameLabel = new QLabel(texts.text(TextImage), this);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  Right()->addWidget(nameLabel);
  auto* nameRow = new QHBoxLayout;
  Right()->addLayout(nameRow);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setMaxLength(100);
  Button5 = new QPushButton(texts.text(TextOk), this);
  Button5->setObjectName(QStringLiteral("Button5"));
  nameRow->addWidget(Edit1, 1);
  nameRow->addWidget(Button5);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(340, 340);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setFrameShape(QFrame::Panel);
  Right()->addWidget(Image1, 0, Qt::AlignCenter);
  Right()->addStretch(1);

  Command(Button1, prompt, [this] { BitBtn1Click(); });
  Command(Button2, prompt, [this] { Button2Click(); });
  Command(Button5, prompt, [this] { Button5Click(); });
  Reopen(0);
}

std::optional<PictureListRow> TFormDBImages::Current() const {
  const int row = CurrentRow();
  if (row < 0 || row >= int(m_rows.size())) return std::nullopt;
  return m_rows[std::size_t(row)];
}

bool TFormDBImages::Locate(int idImage) { return LocateKey(idImage); }

void TFormDBImages::ShowCurrent() {
  const std::optional<PictureListRow> current = Current();
  Edit1->setText(current ? current->filname : QString());
  const QImage image = current ? Preview(current->id_image) : QImage();
  Image1->setPixmap(
      image.isNull() ? QPixmap()
                     : QPixmap::fromImage(image.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TFormDBImages::Reopen(int locateId) {
  m_rows = m_store.List(m_table, m_imageOrder);
  Rebuild(locateId);
}

void TFormDBImages::BitBtn1Click() {
  vls::FileDialogRequest request;
  request.title = m_texts.text(TextLoadFromFile);
  request.filter = PictureFileFilter(m_texts.text(TextPictureFiles));
  const std::optional<vls::FileChoice> choice = m_prompt.openFile(request);
  if (choice) ImportFile(choice->path);
  raise();
  DrawGrid1->viewport()->update();
}

bool TFormDBImages::ImportFile(const QString& path) {
  const ImportOutcome outcome = m_store.Import(m_table, path);
  if (outcome.id_image == 0) {
    m_prompt.warning(m_texts.text(TextInformation), m_texts.text(TextNotAPicture).arg(path));
    return false;
  }
  Reopen(outcome.id_image);
  return true;
}

void TFormDBImages::Button5Click() {
  const std::optional<PictureListRow> current = Current();
  if (!current || Edit1->text().isEmpty()) return;
  m_store.Rename(m_table, current->id_image, Edit1->text());
  Reopen(current->id_image);
}

void TFormDBImages::Button2Click() {
  if (m_prompt.question(m_texts.text(TextInformation), m_texts.text(TextDeleteQuestion)) != vls::PromptAnswer::Yes)
    return;
  const std::optional<PictureListRow> current = Current();
  if (!current) return;
  m_store.Delete(m_table, current->id_image);
  Reopen(0);
}

}  // namespace vls::images::ui

#include "moc_dbimagesdialog.cpp"
