#include "app/shell/formmain.h"

#include "app/shell/aboutbox.h"
#include "app/shell/commandbutton.h"
#include "app/shell/mainmenu.h"
#include "app/shell/menubar.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>

TFormMain *FormMain = nullptr;

using namespace vls::shell;

namespace {

struct PageRow
{
    const char *name;
    const char *caption;
};

// Pages of PageControl1 in page order, with their design captions.
const PageRow PageRows[TFormMain::PageCount] = {
    {"TabInput", "Заказы"},   {"TabBaseForm", "Построение"}, {"TabDopForms", "Формы"},
    {"TabMulti", "Многофактурность"}, {"TabSquare", "Раскрой"}, {"TabForms", "Монтаж"},
    {"TabPrint", "Печать"},   {"TabCalc", "Калькуляция"},    {"TabSchet", "Счета"},
    {"TabPayment", "Оплаты"}, {"TabSpis", "Списание"},       {"TabOtgr", "Отгрузка"},
};

} // namespace

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    FormMain = this;
    setObjectName(QStringLiteral("FormMain"));
    resize(1200, 800);

    buildTabs();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->showMessage(QStringLiteral("Заказ"));
    setStatusBar(StatusBar1);

    DeclareMainMenu(Commands);
    declareShellCommands();
    m_menu = new CommandMenuBar(Commands, this);
    m_menu->hide();

    TimerStart = new QTimer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setSingleShot(true);
    TimerStart->setInterval(200);

    ApplyUserInterface(0, 0);
}

TFormMain::~TFormMain()
{
    if (FormMain == this)
        FormMain = nullptr;
}

void TFormMain::buildTabs()
{
    Splitter7 = new QSplitter(Qt::Horizontal, this);
    Splitter7->setObjectName(QStringLiteral("Splitter7"));
    Splitter7->setChildrenCollapsible(false);

    PageControl1 = new QTabWidget(Splitter7);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget **pages[PageCount] = {&TabInput, &TabBaseForm, &TabDopForms, &TabMulti, &TabSquare, &TabForms,
                                  &TabPrint, &TabCalc,    &TabSchet,    &TabPayment, &TabSpis, &TabOtgr};
    for (int i = 0; i < PageCount; ++i) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(QLatin1String(PageRows[i].name));
        PageControl1->addTab(page, QString::fromUtf8(PageRows[i].caption));
        *pages[i] = page;
    }
    // Tabs that need a built drawing stay off until an order enables them.
    for (QWidget *page : {TabBaseForm, TabForms, TabSquare, TabDopForms, TabPrint})
        PageControl1->setTabEnabled(PageControl1->indexOf(page), false);

    Panel18 = new QWidget(Splitter7);
    Panel18->setObjectName(QStringLiteral("Panel18"));
    Splitter7->addWidget(PageControl1);
    Splitter7->addWidget(Panel18);
    Splitter7->setStretchFactor(0, 1);
    Splitter7->setStretchFactor(1, 0);
    Splitter7->setSizes({1000, 200});

    PageControl1->setEnabled(false);
    Panel18->setEnabled(false);
    setCentralWidget(Splitter7);
}

QWidget *TFormMain::tabPage(int index) const
{
    return PageControl1->widget(index);
}

QList<QWidget *> TFormMain::fillablePages() const
{
    QList<QWidget *> pages;
    for (int i = 0; i < PageCount; ++i)
        pages << tabPage(i);
    pages << Panel18;
    return pages;
}

void TFormMain::attachMainMenu()
{
    if (mainMenuAttached())
        return;
    setMenuBar(m_menu);
    m_menu->show();
    m_menu->refreshEnabled();
}

bool TFormMain::mainMenuAttached() const
{
    return menuWidget() == m_menu;
}

QString TFormMain::text(int number, const QString &fallback) const
{
    Q_UNUSED(number);
    return fallback;
}

void TFormMain::declareShellCommands()
{
    Commands.setHandler(QStringLiteral("N5"), [this] { N5Click(); });
    Commands.setHandler(
        QStringLiteral("N64"), [this] { OpenWebAddress(State.HelpAddress); },
        [this] { return !State.HelpAddress.isEmpty(); });
    Commands.setHandler(
        QStringLiteral("MenuVideoChannel"), [this] { OpenWebAddress(State.VideoAddress); },
        [this] { return !State.VideoAddress.isEmpty(); });
    Commands.setHandler(QStringLiteral("N6"), [this] { close(); });
}

TAboutBox *TFormMain::AboutBox()
{
    if (!m_about)
        m_about = new TAboutBox(this);
    return m_about;
}

void TFormMain::N5Click()
{
    const CommandInfo *item = Commands.find(QStringLiteral("N5"));
    QString caption = item ? item->caption : QString();
    if (const QAction *action = m_menu->findChild<QAction *>(QStringLiteral("N5")))
        caption = action->text();
    TAboutBox *box = AboutBox();
    box->fill(caption,
              text(444, QStringLiteral("Программа автоматизации бизнес-процессов  производства  натяжных  потолков")),
              QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Dealer - ") + State.VersionDate,
              text(1589, QStringLiteral("Служба поддержки")),
              {State.SiteAddress, State.SupportMail, State.HelpAddress});
    box->exec();
}

void TFormMain::ApplyUserInterface(int net_dealer, int show_client_tel)
{
    Q_UNUSED(show_client_tel); // the card's own layout keeps the note in place
    auto button = [this](const char *name) { return findChild<QAbstractButton *>(QString::fromUtf8(name)); };
    auto setVisible = [this](const char *name, bool visible) {
        if (auto *w = findChild<QWidget *>(QString::fromUtf8(name)))
            w->setVisible(visible);
        if (auto *a = findChild<QAction *>(QString::fromUtf8(name)))
            a->setVisible(visible);
    };
    const QString saveHint = text(521, QStringLiteral("Сохранить заказ в файл"));
    const QString loadHint = text(520, QStringLiteral("Загрузить заказ из файла"));
    auto bindOrderFile = [&](const char *name, const char *command, const QString &hint) {
        if (QAbstractButton *b = button(name)) {
            BindCommandButton(b, Commands, QString::fromUtf8(command));
            b->setToolTip(hint);
        }
    };

    if (net_dealer != 0) {
        bindOrderFile("Tool1С_1", "menu_save_zak", saveHint);
        bindOrderFile("Tool_add_polotno", "menu_load_zak", loadHint);
    } else {
        bindOrderFile("ToolButton_save_server", "menu_save_zak", saveHint);
        bindOrderFile("ToolButton_load_server", "menu_load_zak", loadHint);
        setVisible("Tool_add_polotno", true);
        setVisible("Menu_add_polotno", true);
    }

    const QString program = text(444, QStringLiteral("Программа автоматизации бизнес-процессов  производства  натяжных  потолков"));
    if (net_dealer == 1) {
        setWindowTitle(QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Net Dealer - ") + program);
        // The server buttons keep the server commands of their own names.
        for (const char *name : {"ToolButton_save_server", "ToolButton_load_server"})
            if (QAbstractButton *b = button(name))
                BindCommandButton(b, Commands, b->objectName());
        for (const char *name : {"ToolButton_save_server", "ToolButton_load_server", "Tool_add_polotno", "Tool1С_1",
                                 "ToolButton104"})
            setVisible(name, true);
    } else {
        setWindowTitle(QStringLiteral("Velunaris ") + State.VersionText + QStringLiteral(" Local Dealer - ") + program);
        setVisible("Tool1С_1", false);
        setVisible("ToolButton104", false);
    }
}
