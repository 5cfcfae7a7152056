#include "documents/ui/documentsession.h"

#include "app/shell/mainstate.h"
#include "calc/ui/dlgcalczagr.h"
#include "documents/russianwords.h"
#include "documents/templates/shippedtemplates.h"
#include "platform/prompt.h"
#include "texts/texttable.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace vls::documents::ui {

QtTemplateDialog::QtTemplateDialog(const shell::MainState &state, QWidget *parent) : m_state(state), m_parent(parent)
{
}

TemplateAnswer QtTemplateDialog::Ask(const TemplateQuestion &question)
{
    calc::ui::TZagrCalc dialog(m_state.TextTable, m_parent);
    dialog.ComboBox->addItems(question.templates);
    dialog.ComboBox->setCurrentIndex(question.templates.isEmpty() ? -1 : 0);
    dialog.Label1->setText(question.label);
    if (question.documentExists) {
        dialog.Button1->setText(question.reopenCaption);
        dialog.Button2->setVisible(true);
    } else {
        dialog.Button1->setText(QStringLiteral("OK"));
        dialog.Button2->setVisible(false);
    }
    const int result = dialog.exec();
    TemplateAnswer answer;
    answer.selected = std::max(0, dialog.ComboBox->currentIndex());
    if (result == calc::ui::TZagrCalc::Load)
        answer.choice = question.documentExists ? TemplateAnswer::Choice::Reopen : TemplateAnswer::Choice::Fill;
    else if (result == calc::ui::TZagrCalc::New && question.documentExists)
        answer.choice = TemplateAnswer::Choice::Fill;
    else
        answer.choice = TemplateAnswer::Choice::Cancel;
    return answer;
}

DocumentSession::DocumentSession(const shell::MainState &state, QWidget *parent, Prompt &prompt)
    : m_state(state), m_desktop(std::make_unique<SystemDocumentDesktop>()),
      m_dialog(std::make_unique<QtTemplateDialog>(state, parent))
{
    m_services.desktop = m_desktop.get();
    m_services.dialog = m_dialog.get();
    m_services.report = [&prompt](const QString &message) { prompt.warning(QString(), message); };
    m_services.text = [&state](int number) { return state.TextTable.text(number); };
    m_services.currency = CurrencyText(state.Settings);
    m_services.kopeckWord = state.Settings.currency1;
    m_services.shippedTemplates = ShippedTemplatesFolder();
    m_services.userTemplates = QDir(state.DataFolder).filePath(QStringLiteral("templates"));
}

DocumentSession::~DocumentSession() = default;

QString DocumentSession::WorkingFolder() const
{
    return m_state.DataFolder;
}

QString DocumentSession::Folder(const QString &name) const
{
    return DocumentFolder(m_state.DataFolder, name, m_services);
}

} // namespace vls::documents::ui
