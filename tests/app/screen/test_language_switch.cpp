// A language picked while the program runs reaches every page already
// shown: the pages are visited in Russian with an order on each, English is
// picked in the settings dialog, and no caption, title, hint or
// tab of any page still reads Russian. The order's own values (its client,
// its number, the lists of stored names) are not captions and are left out.

#include "app/settings/tfparamdlg.h"
#include "app/shell/formmain.h"
#include "finance/ui/paymentstab.h"
#include "finance/ui/registerfinance.h"
#include "shell/commandids.h"
#include "tests/app/screen/wholeprogram.h"
#include "tests/support/mainwindowtest.h"
#include "tests/support/modalanswers.h"
#include "texts/languagefill.h"
#include "orders/textids.h"
#include "finance/textids.h"
#include "texts/texttable.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What of `page` still reads Russian, each as "object part: text".
QStringList RussianCaptions(QWidget* page) {
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  QStringList found;
  const auto look = [&](const QObject* control, const char* part, const QString& text) {
    if (text.contains(cyrillic))
      found << control->objectName() + u' ' + QLatin1String(part) + QStringLiteral(": ") + text;
  };
  for (const QLabel* label : page->findChildren<QLabel*>()) look(label, "caption", label->text());
  for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
    const auto* tool = qobject_cast<const QToolButton*>(button);
    if (tool && tool->defaultAction()) {
      look(button, "caption", tool->defaultAction()->iconText());
      look(button, "hint", tool->defaultAction()->toolTip());
    } else {
      look(button, "caption", button->text());
      look(button, "hint", button->toolTip());
    }
  }
  for (const QGroupBox* group : page->findChildren<QGroupBox*>()) look(group, "title", group->title());
  for (const QTabWidget* tabs : page->findChildren<QTabWidget*>())
    for (int i = 0; i < tabs->count(); ++i) look(tabs, "tab", tabs->tabText(i));
  return found;
}

TEST(LanguageSwitch, EveryPageShownBeforeSpeaksTheLanguagePickedAfter) {
  vls::test::RunningMainWindow run(QLocale::Russian);
  TFormMain& window = run.window;
  ASSERT_TRUE(vls::test::StartWholeProgramOnARoom(run));
  for (int page = 0; page < window.PageControlMain->count(); ++page) {
    window.PageControlMain->setCurrentIndex(page);
    QCoreApplication::processEvents();
  }
  window.PageControlMain->setCurrentIndex(0);

  // "Настройки": English picked in the language list, then OK.
  ASSERT_TRUE(
      vls::test::WhileShown<vls::settings::TFparamDlg>([&] { window.Commands.trigger(vls::cmd::Settings); },
                                                       [](vls::settings::TFparamDlg& dialog) {
                                                         dialog.ComboBoxLanguage->setCurrentIndex(vls::SlotEnglish);
                                                         emit dialog.ComboBoxLanguage->activated(vls::SlotEnglish);
                                                         dialog.OKBtn->click();
                                                       }));
  ASSERT_EQ(window.State.TextTable.slot(), vls::SlotEnglish);
  QCoreApplication::processEvents();

  QStringList russian;
  for (int page = 0; page < window.PageControlMain->count(); ++page)
    for (const QString& line : RussianCaptions(window.tabPage(page)))
      russian << window.tabPage(page)->objectName() + u'/' + line;
  for (const QString& line : RussianCaptions(window.PanelOrderList)) russian << QStringLiteral("list/") + line;
  EXPECT_TRUE(russian.isEmpty()) << russian.size() << " still Russian:\n" << qPrintable(russian.join(u'\n'));

  // The card's catalogue list is the order's data but for its own first
  // item, "all catalogues", which follows the language too.
  const auto* catalogues = window.findChild<QComboBox*>(QStringLiteral("ComboCatalog"));
  ASSERT_TRUE(catalogues);
  ASSERT_GT(catalogues->count(), 0);
  const QString all = catalogues->itemText(0);
  EXPECT_EQ(all.toStdString(), window.State.TextTable.text(vls::txt::AllCatalogs).toStdString());
  EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("[\\x{0400}-\\x{04FF}]")))) << all.toStdString();
}

// The colon the program sets after a caption stands as the slot's own texts
// set theirs, in each window that adds one: with a no-break space before it
// in the first French slot ("Angles : 4" is its text), close in the second
// French slot and in Russian. The payments tab read "Augmentation de la
// dette: 0" beside the card's "Client :".
TEST(CaptionColons, StandAsTheSlotSetsThemInEveryWindow) {
  const struct {
    int slot;
    const char* colon;
  } languages[] = {{vls::SlotFrench, "\u00A0:"}, {vls::SlotItalian, ":"}, {vls::SlotRussian, ":"}};
  for (const auto& s : languages) {
    SCOPED_TRACE(s.slot);
    vls::test::RunningMainWindow run;
    run.inst.writeIni("interface_lang=" + QByteArray::number(s.slot) + '\n');
    ASSERT_TRUE(vls::test::StartWholeProgramOnARoom(run));
    TFormMain& window = run.window;
    const vls::TextTable& texts = window.State.TextTable;
    ASSERT_EQ(texts.slot(), s.slot);
    run.db().exec("insert into client(nik,company,status,typeclient,saldo) values('Petrov','',0,0,0)");
    for (int page = 0; page < window.PageControlMain->count(); ++page) {
      window.PageControlMain->setCurrentIndex(page);
      QCoreApplication::processEvents();
    }
    // The payments tab with its client chosen shows its figures.
    vls::finance::ui::PaymentsTab* payments = vls::finance::ui::FindPaymentsTab(&window);
    ASSERT_NE(payments, nullptr);
    window.PageControlMain->setCurrentWidget(window.TabPayment);
    QCoreApplication::processEvents();
    ASSERT_GT(payments->GridClients->rowCount(), 0);
    payments->GridClients->setCurrentCell(payments->GridClients->rowCount() - 1, 0);
    QCoreApplication::processEvents();
    const QString colon = QString::fromUtf8(s.colon);
    const auto shown = [&](const char* name) {
      const auto* label = window.findChild<QLabel*>(QLatin1String(name));
      return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    };
    const struct {
      const char* where;
      QString text;
      QString begins;
    } cases[] = {
        {"the payments tab's debt increase", shown("LabelIncDolg"), texts.text(vls::txt::DebtIncrease) + colon + u' '},
        {"the payments tab's debt reduction", shown("LabelDecDolg"),
         texts.text(vls::txt::DebtReduction) + colon + u' '},
        {"the payments tab's opening balance", shown("LabelBegSaldo"),
         texts.text(vls::txt::BalanceBeginningDate) + colon + u' '},
        {"the order card's client", shown("Label4"), texts.text(vls::txt::ClientClients) + colon},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.text.startsWith(c.begins)) << c.where << ": " << c.text.toStdString();
  }
}

}  // namespace
