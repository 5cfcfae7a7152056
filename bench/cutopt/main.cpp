// Speed of accepting a cut with the search for a better one: a room of 25
// corners (300 seam pair positions), the order's texture and two textures
// that may replace it, a shrink step of 2 %, on an SQLite order database.
// Counts the SQL statements run while a trial pass runs (there must be none).
// Prints "name: value unit" lines.

#include "bench/support/figures.h"
#include "construct/drawing/drawingstate.h"
#include "editor/cut/cutaccept.h"
#include "editor/drawingedits.h"
#include "platform/database.h"
#include "platform/prompt.h"
#include "platform/schema/schemabuilder.h"
#include "texts/texttable.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

// Shared tallies that tie the SQLite trace to the trial timing. CountStatement adds to them for
// each traced statement, Timing::TrialRunning raises and lowers inTrial around a trial pass, and
// main prints the results after the last run. They are not reset between runs, so they cover all
// the runs together.
struct StatementCount {
  bool inTrial = false;
  int trialStatements = 0;
  int allStatements = 0;
};

// The parameter list is the one sqlite3_trace_v2 calls for. The unnamed ones (event kind,
// statement and its text) aren't needed for counting, as only statement events are registered.
int CountStatement(unsigned, void* context, void*, void*) {
  auto* c = static_cast<StatementCount*>(context);
  ++c->allStatements;
  if (c->inTrial) ++c->trialStatements;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  using namespace vls::editor::cut;
  QTemporaryDir dir;
  vls::Database db(QStringLiteral("bench_cutopt"));
  if (!db.openSqlite(dir.filePath(QStringLiteral("bench.db")))) return 1;
  for (const char* table : {"zakaz", "client", "faktura", "mcolor", "faktwc"})
    db.exec(vls::schema::CreateTableSql(*vls::schema::FindTable(QString::fromLatin1(table)), db.dialect()));
  const int widths[] = {320, 400, 500};
  for (int i = 0; i < 3; ++i) {
    // The three textures get ids 5, 6 and 7 with widths 320, 400 and 500. Timing::RollWidthOf
    // relies on these ids, and the order below starts on texture 5.
    db.exec(QStringLiteral("insert into faktura (id_server, name, sfakt, kpr, status) values (?, 'T', ?, 0.07, 0)"),
            {5 + i, widths[i]});
    // Each texture is tied to colour 21, the colour the order is inserted with.
    db.exec(QStringLiteral("insert into faktwc (id_faktura, id_color, status, typechange) values (?, 21, 0, 3)"),
            {5 + i});
  }
  db.exec(QStringLiteral("insert into mcolor (id_server, name, status) values (21, 'white', 0)"));

  // A room of 25 corners on a wavy ellipse of 9 by 6 m.
  vls::drawing::DrawingState drawing;
  // The drawing is filled by hand, with no build from an order row, so the valid flag has to be
  // set here too.
  drawing.DrawingValid = true;
  drawing.ContourX.resize(1);
  drawing.ContourY.resize(1);
  QString bform = QStringLiteral("Last=25;");
  for (int i = 0; i < 25; ++i) {
    // The angle falls as i grows, so the corners run clockwise with y upwards. Corner 0 is (450,
    // 0). For corner 1, t is about -0.251 and r about 0.958, which rounds to (417, -71).
    const double t = -2.0 * std::numbers::pi * i / 25.0;
    const double r = 1.0 + 0.05 * std::sin(4.0 * t);
    drawing.ContourX[0].push_back(std::round(450.0 * r * std::cos(t)));
    drawing.ContourY[0].push_back(std::round(300.0 * r * std::sin(t)));
    drawing.ContourPointIndex.push_back({i, 0, i});
  }
  vls::TextTable texts;
  StatementCount count;
  // Qt's SQLite driver returns a QVariant that holds the sqlite3 pointer. constData() gives the
  // address of that pointer, hence the cast to a pointer to a pointer and the dereference. The
  // connection must already be open.
  sqlite3* handle = *static_cast<sqlite3* const*>(db.connection().driver()->handle().constData());
  // Registered after the tables and textures are written, so those statements are not counted.
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, CountStatement, &count);

  double total = 0, perTrial = 0;
  int trials = 0;
  constexpr int Runs = 5;
  for (int run = 0; run < Runs; ++run) {
    // Each run inserts an order of its own, so no run starts from an order that an earlier one has
    // already accepted.
    const qint64 id = db.insertReturningKey(
        QStringLiteral("insert into zakaz (bform, steps, id_faktura, id_color, id_garpun, spayk, kusad, kusady, "
                       "shovshift, canupdate, status) values (?, 28, 5, 21, 1, ?, 0.07, 0.07, 5, 0, 0)"),
        {bform, false}, QStringLiteral("id_zakaz"));
    vls::editor::DrawingEdits edits(db);
    vls::ScriptedPrompt prompt;
    // The answers are queued before the call, so nobody has to be at the screen during the timing.
    for (int i = 0; i < 4; ++i) prompt.answer(vls::PromptAnswer::Yes);
    AcceptInputs in;
    in.orderId = id;
    // The shrink values and the seam allowance repeat what was just written to the order row
    // (0.07, 0.07 and 5). Change them in both places.
    in.settings.shrinkAcross = in.settings.shrinkAlong = 0.07;
    in.settings.seamAllowance = 5;
    in.settings.seam.reference = 1;
    // 25 corners give 25 * 24 / 2 = 300 pairs; this must follow the corner count.
    in.maxPosition = 300;
    in.drawing = &drawing;
    // The roll widths of textures 5..7, and the time of each trial pass.
    struct Timing final : AcceptHost {
      Timing(const int* widths, StatementCount& count) : widths(widths), count(count) {}
      // Answered from the array in memory, so asking for a width adds no SQL statement to a trial.
      // Id 6 gives widths[1] = 400; an id outside 5 to 7 gives no width.
      std::optional<double> RollWidthOf(qint64 t) const override {
        if (t < 5 || t > 7) return std::nullopt;
        return double(widths[t - 5]);
      }
      // Calls must come in pairs, true and then false, because the false call measures from the
      // start time stored by the true call.
      void TrialRunning(bool running) override {
        if (running) {
          count.inTrial = true;
          started = std::chrono::steady_clock::now();
        } else {
          trialTime += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
          ++passes;
          count.inTrial = false;
        }
      }
      const int* widths;
      StatementCount& count;
      double trialTime = 0;
      int passes = 0;
      std::chrono::steady_clock::time_point started;
    } timing(widths, count);
    in.host = &timing;
    AcceptOptions options;
    options.shrinkStepPercent = 2;
    // The clock encloses AcceptCut alone; inserting the order and filling the inputs stay out of
    // the total.
    const auto begin = std::chrono::steady_clock::now();
    const AcceptResult r = AcceptCut(db, edits, in, options, prompt, nullptr, texts);
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    if (r.status != AcceptStatus::Accepted) return 2;
    // Adds this run's mean pass time; dividing the sum by Runs later gives a mean of means. The
    // max avoids a division by zero when no pass was reported.
    perTrial += timing.trialTime / std::max(timing.passes, 1);
    trials = timing.passes;
  }
  vls::bench::PrintFigure("cutopt_accept_25_vertices_3_textures_total", total / Runs, "ms", 1);
  vls::bench::PrintFigure("cutopt_trial_pass_mean", perTrial / Runs, "ms", 4);
  vls::bench::PrintFigure("cutopt_trial_passes", trials, "count", 0);
  // A sum over all the runs, not divided, so that even one statement in one run shows.
  vls::bench::PrintFigure("cutopt_sql_statements_during_trials", count.trialStatements, "count", 0);
  vls::bench::PrintFigure("cutopt_sql_statements_per_accept", count.allStatements / double(Runs), "count", 0);
  return 0;
}
