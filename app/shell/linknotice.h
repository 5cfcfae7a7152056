#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <exception>
#include <future>
#include <optional>
#include <utility>

namespace vls {
class Database;
class Prompt;
}  // namespace vls

namespace vls::shell {

class Shell;

// Tells the user of the link to the database server: once when it is lost
// (a box, and a line on the status bar that stays while it is lost), and
// again when it is back, the same way for every loss. While the link is up
// it is looked at every ProbeIntervalMs (without waiting: a stopped server
// says farewell, and one that does not answer leaves the empty statement
// it is asked after a quiet spell unanswered, Database::checkLink), so a
// loss is told within that time, or within a few seconds more for a server
// that does not answer, whether or not the user works. While it is lost the
// server is asked every RestorePaceMs, on a thread of its own so the window
// never waits for the network; once it answers the link is opened anew, and
// the lists that follow the database read again (Shell::LinkRestored); what
// they stored then of the edits that did not reach the database is named.
//
// One box at a time: a loss or return told while the box of an earlier one
// is still open (no one at the window) is shown once that box is closed,
// only the latest, and only when it says something else.
//
// While the loss is told, a command that fails for want of the link says
// so on the status bar instead of a box of its own (aside()).
//
// The main window gives the boxes and the status bar it tells them on.
class LinkNoticeHost {
 public:
  virtual ~LinkNoticeHost() = default;
  virtual Prompt& prompt() = 0;
  // Shows a line on the status bar: a lasting one (`lasting`, an empty text
  // takes it away) or one for some seconds.
  virtual void statusLine(const QString& text, bool lasting) = 0;
};

class LinkNotice : public QObject {
  Q_OBJECT
 public:
  LinkNotice(Shell& shell, LinkNoticeHost& host, QObject* parent = nullptr);
  ~LinkNotice() override;

  // Follows the link of `db` (the order database); nothing for a database without one.
  void watch(Database& db);
  // The loss was told and the link is not back yet.
  bool lossTold() const { return m_told; }
  // For the prompt's failure teller: a lost link's failure while the loss
  // is told goes to the status bar; true when it went there.
  bool aside(const std::exception& error, const QString& text);

  // How often the link is looked at while it is up.
  static constexpr int ProbeIntervalMs = 2000;
  // How often the server is asked while the link is lost: the link is back
  // within about this long once the server answers again.
  static constexpr int RestorePaceMs = 1000;

 private:
  void lost();
  void back();
  void probe();
  QString serverName() const;
  // Shows a box of the link (a warning of its loss or word of its return),
  // one at a time.
  enum class Box { Lost, Back };
  void tell(Box box, const QString& text);

  Shell& m_shell;
  LinkNoticeHost& m_host;
  Database* m_db = nullptr;
  QTimer m_probe;
  QTimer m_watch;  // looks at the link while it is up
  std::future<bool> m_answer;
  qint64 m_askedAtMs = 0;                            // when the server was last asked (steady clock)
  bool m_told = false;                               // the link is lost: its failures count as told
  bool m_shown = false;                              // the loss was shown to the user
  bool m_boxOpen = false;                            // a box of the link is being shown
  std::optional<std::pair<Box, QString>> m_waiting;  // told while it was shown
};

}  // namespace vls::shell
