#pragma once

#include "app/shell/commandregistry.h"
#include "app/shell/mainstate.h"
#include "app/shell/windowregistry.h"

#include <QMainWindow>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>

namespace vls::shell {
class CommandMenuBar;
class TAboutBox;
} // namespace vls::shell

// The main window: the tab control with its twelve pages, the order-list
// panel to its right, the menu bar of the declared commands and the status
// bar. It is built without a menu and with the tabs and the order-list panel
// disabled; the start-up attaches the menu and enables them once the order
// database is open. The pages and the panel are empty containers that the
// subsystems fill through the window registry.
class TFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    vls::shell::MainState State;
    vls::shell::CommandRegistry Commands;
    vls::shell::WindowRegistry Windows;

    // Pages of PageControl1, in page order.
    enum Page {
        PageInput, PageBaseForm, PageDopForms, PageMulti, PageSquare, PageForms,
        PagePrint, PageCalc, PageSchet, PagePayment, PageSpis, PageOtgr, PageCount
    };

    QTabWidget *PageControl1;
    QWidget *TabInput;
    QWidget *TabBaseForm;
    QWidget *TabDopForms;
    QWidget *TabMulti;
    QWidget *TabSquare;
    QWidget *TabForms;
    QWidget *TabPrint;
    QWidget *TabCalc;
    QWidget *TabSchet;
    QWidget *TabPayment;
    QWidget *TabSpis;
    QWidget *TabOtgr;
    QSplitter *Splitter7;
    QWidget *Panel18; // the order list
    QStatusBar *StatusBar1;
    QTimer *TimerStart;

    QWidget *tabPage(int index) const;
    // The pages and panels that subsystems fill (tab pages and Panel18).
    QList<QWidget *> fillablePages() const;

    // The menu bar of the declared commands; created by the constructor,
    // attached to the window by attachMainMenu().
    vls::shell::CommandMenuBar *MainMenu1() const { return m_menu; }
    void attachMainMenu();
    bool mainMenuAttached() const;

    // Caption, order-file buttons and card layout of the local or networked
    // dealer mode; running it twice gives the same window.
    void ApplyUserInterface(int net_dealer, int show_client_tel);

    // Help menu: the About box, the help site and the video channel.
    void N5Click();
    vls::shell::TAboutBox *AboutBox();

    // Text `number` of the interface texts in the current slot; `fallback`
    // while no text table is loaded.
    QString text(int number, const QString &fallback = {}) const;

private:
    void buildTabs();
    void declareShellCommands();

    vls::shell::CommandMenuBar *m_menu = nullptr;
    vls::shell::TAboutBox *m_about = nullptr;
};

// The one main window of the running program.
extern TFormMain *FormMain;
