#include "images/ui/dbimagesdialog.h"

#include "images/pictureimage.h"
#include "images/ui/picturetexts.h"
#include "images/ui/previewgrid.h"
#include "platform/prompt.h"
#include "construct/textids.h"
#include "images/textids.h"
#include "texts/texttable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vls::images::ui {

namespace {
constexpr TextId TextImage = txt::Image;
constexpr TextId TextDeleteQuestion = txt::Delete;
constexpr TextId TextPictureBase = txt::ImagesDatabase;
constexpr TextId TextLoadFromFile = txt::LoadImageFile;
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
  ButtonImport = new QPushButton(texts.text(TextLoadFromFile), this);
  ButtonImport->setObjectName(QStringLiteral("Button1"));
  ButtonDelete = new QPushButton(texts.text(TextDelete), this);
  ButtonDelete->setObjectName(QStringLiteral("Button2"));
  tools->addWidget(ButtonImport);
  tools->addWidget(ButtonDelete);

  auto* nameLabel = new QLabel(texts.text(TextImage), this);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  Right()->addWidget(nameLabel);
  auto* nameRow = new QHBoxLayout;
  Right()->addLayout(nameRow);
  EditName = new QLineEdit(this);
  EditName->setObjectName(QStringLiteral("Edit1"));
  EditName->setMaxLength(100);
  ButtonRename = new QPushButton(texts.text(TextOk), this);
  ButtonRename->setObjectName(QStringLiteral("Button5"));
  nameRow->addWidget(EditName, 1);
  nameRow->addWidget(ButtonRename);
  ImagePreview = new QLabel(this);
  ImagePreview->setObjectName(QStringLiteral("Image1"));
  ImagePreview->setFixedSize(340, 340);
  ImagePreview->setAlignment(Qt::AlignCenter);
  ImagePreview->setFrameShape(QFrame::Panel);
  Right()->addWidget(ImagePreview, 0, Qt::AlignCenter);
  Right()->addStretch(1);

  Command(ButtonImport, prompt, [this] { ButtonImportClick(); });
  Command(ButtonDelete, prompt, [this] { ButtonDeleteClick(); });
  Command(ButtonRename, prompt, [this] { ButtonRenameClick(); });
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
  EditName->setText(current ? current->filname : QString());
  const QImage image = current ? Preview(current->id_image) : QImage();
  ImagePreview->setPixmap(image.isNull() ? QPixmap()
                                         : QPixmap::fromImage(image.scaled(ImagePreview->size(), Qt::KeepAspectRatio,
                                                                           Qt::SmoothTransformation)));
}

void TFormDBImages::Reopen(int locateId) {
  m_rows = m_store.List(m_table, m_imageOrder);
  Rebuild(locateId);
}

void TFormDBImages::ButtonImportClick() {
  vls::FileDialogRequest request;
  request.title = m_texts.text(TextLoadFromFile);
  request.filter = PictureFileFilter(m_texts.text(TextPictureFiles));
  const std::optional<vls::FileChoice> choice = m_prompt.openFile(request);
  if (choice) ImportFile(choice->path);
  raise();
  GridPictures->viewport()->update();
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

void TFormDBImages::ButtonRenameClick() {
  const std::optional<PictureListRow> current = Current();
  if (!current || EditName->text().isEmpty()) return;
  m_store.Rename(m_table, current->id_image, EditName->text());
  Reopen(current->id_image);
}

void TFormDBImages::ButtonDeleteClick() {
  if (m_prompt.question(m_texts.text(TextInformation), m_texts.text(TextDeleteQuestion)) != vls::PromptAnswer::Yes)
    return;
  const std::optional<PictureListRow> current = Current();
  if (!current) return;
  m_store.Delete(m_table, current->id_image);
  Reopen(0);
}

}  // namespace vls::images::ui

#include "moc_dbimagesdialog.cpp"
