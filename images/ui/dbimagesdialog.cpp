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
  TextImage = 80, TextDeleteQuestion = 85, TextPictureBase = 800, TextLoadFromFile = 801,
};
}  // namespace

TFormDBImages::TFormDBImages(vls::Database& db, const vls::TextTable& texts, vls::Prompt& prompt, PictureTable table,
                             int imageOrder, QWidget* parent)
    : QDialog(parent), m_db(db), m_texts(texts), m_prompt(prompt), m_table(table), m_imageOrder(imageOrder),
      m_store(db) {
  setObjectName(QStringLiteral("FormDBImages"));
  setWindowTitle(texts.text(TextPictureBase));
  resize(668, 551);
  auto* root = new QVBoxLayout(this);
  auto* heading = new QLabel(texts.text(TextPictureBase), this);
  heading->setObjectName(QStringLiteral("Label5"));
  QFont bold = heading->font();
  bold.setBold(true);
  heading->setFont(bold);
  root->addWidget(heading);

  auto* body = new QHBoxLayout;
  root->addLayout(body, 1);
  auto* left = new QVBoxLayout;
  body->addLayout(left);
  auto* tools = new QHBoxLayout;
  left->addLayout(tools);
  Button1 = new QPushButton(texts.text(TextLoadFromFile), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(texts.text(TextDelete), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  tools->addWidget(Button1);
  tools->addWidget(Button2);
  auto* navigator = new QHBoxLayout;
  left->addLayout(navigator);
  AddNavigator(
      navigator, this, [this] { return int(m_rows.size()); }, [this] { return m_current; },
      [this](int row) { SetCurrent(row); });
  DrawGrid1 = new PreviewGrid(250, this);
  DrawGrid1->setObjectName(QStringLiteral("DrawGrid1"));
  DrawGrid1->setMinimumWidth(275);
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
  auto* nameLabel = new QLabel(texts.text(TextImage), this);
  nameLabel->setObjectName(QStringLiteral("Label1"));
  right->addWidget(nameLabel);
  auto* nameRow = new QHBoxLayout;
  right->addLayout(nameRow);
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
  right->addWidget(Image1, 0, Qt::AlignCenter);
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

  connect(Button1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
  connect(Button3, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);
  Reopen(0);
}

std::optional<PictureListRow> TFormDBImages::Current() const {
  if (m_current < 0 || m_current >= int(m_rows.size())) return std::nullopt;
  return m_rows[std::size_t(m_current)];
}

bool TFormDBImages::Locate(int idImage) {
  for (std::size_t r = 0; r < m_rows.size(); ++r)
    if (m_rows[r].id_image == idImage) {
      SetCurrent(int(r));
      return true;
    }
  return false;
}

QImage TFormDBImages::Preview(int idImage) {
  if (auto it = m_previews.constFind(idImage); it != m_previews.cend()) return *it;
  QImage image = m_store.Load(m_table, idImage);
  // Kept at the size of the larger picture box, so repainting the grid decodes nothing.
  if (!image.isNull() && (image.width() > 340 || image.height() > 340))
    image = image.scaled(340, 340, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  m_previews.insert(idImage, image);
  return image;
}

void TFormDBImages::SetCurrent(int row) {
  m_current = m_rows.empty() ? -1 : std::clamp(row, 0, int(m_rows.size()) - 1);
  DrawGrid1->SetCurrentRow(m_current);
  const std::optional<PictureListRow> current = Current();
  Edit1->setText(current ? current->filname : QString());
  const QImage image = current ? Preview(current->id_image) : QImage();
  Image1->setPixmap(image.isNull() ? QPixmap()
                                   : QPixmap::fromImage(image.scaled(Image1->size(), Qt::KeepAspectRatio,
                                                                     Qt::SmoothTransformation)));
}

void TFormDBImages::Reopen(int locateId) {
  m_rows = m_store.List(m_table, m_imageOrder);
  m_previews.clear();
  DrawGrid1->SetRowCount(int(m_rows.size()));
  if (locateId == 0 || !Locate(locateId)) SetCurrent(std::max(0, std::min(m_current, int(m_rows.size()) - 1)));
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
