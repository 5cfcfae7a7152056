#pragma once
// The running main window with one order open on the mounting tab: its drawing
// text is the caller's, its 400 × 600 room is solved on the construction tab,
// and the mounting tab is shown. The mounting window tests start from here.

#include "app/shell/formmain.h"
#include "editor/ui/constructiontab.h"
#include "editor/ui/mountingtab.h"
#include "editor/ui/registerconstruction.h"
#include "editor/ui/registercut.h"
#include "editor/ui/registermounting.h"
#include "files/import/ui/registerimport.h"
#include "files/ui/registerfiles.h"
#include "orders/ui/orderlistpanel.h"
#include "orders/ui/orderstab.h"
#include "platform/database.h"
#include "tests/support/mainwindowtest.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

// The light tool pressed twice, arming and releasing it so that the light's
// page shows, and `x`, `y` typed into that page's fields: what "Добавить"
// places next. False (with the failure recorded) when the fields are missing.
inline bool TypeNewLight(vls::editor::ui::MountingTab& mounting, const char* x, const char* y) {
  mounting.ToolSvet->click();
  mounting.ToolSvet->click();
  auto* xField = mounting.PageControlElements->findChild<QLineEdit*>("EditMontXF1");
  auto* yField = mounting.PageControlElements->findChild<QLineEdit*>("EditMontYF1");
  if (!xField || !yField) {
    ADD_FAILURE() << "the light's fields are missing";
    return false;
  }
  QTest::keyClicks(xField, x);
  QTest::keyClicks(yField, y);
  return true;
}

struct MountingRoom {
  vls::test::RunningMainWindow run;
  TFormMain& window = run.window;
  vls::editor::ui::ConstructionTab* construction = nullptr;
  vls::editor::ui::MountingTab* mounting = nullptr;
  vls::orders::ui::OrdersTab* orders = nullptr;
  QWidget* plan = nullptr;  // the mounting plan, once OpenPlan() showed it
  qint64 id = 0;
  bool withOrderFiles = false;  // the order menu's file commands registered too

  // Stores an order with `bform`, opens it, solves the room and shows the
  // mounting tab; false (with the failure recorded) when a step fails.
  bool Open(const QString& bform) {
    using namespace vls::editor::ui;
    const bool started =
        withOrderFiles
            ? run.Start({RegisterConstructionTab, RegisterCutTab, RegisterMountingTab,
                         vls::files::ui::RegisterOrderFileCommands, vls::files::import::ui::RegisterFileImport})
            : run.Start({RegisterConstructionTab, RegisterCutTab, RegisterMountingTab});
    if (!started) {
      ADD_FAILURE() << "the main window did not start";
      return false;
    }
    construction = FindConstructionTab(window.parts());
    orders = vls::orders::ui::FindOrdersTab(window.parts());
    if (!construction || !orders) {
      ADD_FAILURE() << "a tab is missing";
      return false;
    }
    // The mounting page is made at its first showing.
    if (FindMountingTab(window.parts())) {
      ADD_FAILURE() << "the mounting tab was made before it was shown";
      return false;
    }
    id = run.InsertOrder({.number = 9, .bform = bform, .steps = 3, .dom = "12", .canupdate = 0});
    if (auto shown = run.ShowOrderInTab(id, window.TabBaseForm); !shown) {
      ADD_FAILURE() << shown.message();
      return false;
    }
    construction->MemoLength->setPlainText("AB=400;BC=600;CD=400;DA=600;AC=721.11;");
    construction->ButtonApplyLength->click();
    if (!window.PageControlMain->isTabEnabled(window.PageControlMain->indexOf(window.TabForms))) {
      ADD_FAILURE() << "the mounting tab stayed disabled";
      return false;
    }
    window.PageControlMain->setCurrentWidget(window.TabForms);
    QApplication::processEvents();
    mounting = FindMountingTab(window.parts());
    if (!mounting) {
      ADD_FAILURE() << "showing the mounting page made no tab";
      return false;
    }
    return true;
  }

  // Open() and the plan painted with its scale: the start of a test that
  // points and clicks on it.
  bool OpenPlan(const QString& bform) {
    if (!Open(bform)) return false;
    if (mounting->MountPickScale <= 0) {
      ADD_FAILURE() << "the plan was painted without a scale";
      return false;
    }
    plan = mounting->ImageForms;
    return true;
  }

  // The pixel of a plan point (cm) on the plan as last painted, and back.
  QPoint Pixel(double x, double y) const {
    const double s = mounting->MountPickScale;
    return QPoint(int(50 + s * x), int(mounting->ImageForms->height() - 50 - s * y));
  }
  QPointF PlanPoint(QPoint p) const {
    const double s = mounting->MountPickScale;
    return QPointF((p.x() - 50) / s, (mounting->ImageForms->height() - p.y() - 50) / s);
  }

  vls::Database& db() { return *window.Core.ADOConnection; }
  // The order's drawing text as stored.
  QString Bform() { return db().scalar("select bform from zakaz where id_zakaz=?", {id}).toString(); }
};
