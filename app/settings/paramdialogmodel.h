#pragma once

// What the settings dialog shows and what it does with it, without a window.
//
// Open() turns the running settings (and the two order-number values of the
// database) into the contents of the dialog's controls; Close() takes the
// contents back into the running settings, writes the stored options and the
// database values. Controls are addressed by the key of the setting they carry:
// an edit's text, a check box's state, a list's chosen entry (-1: none). The
// window shows most of them; the rest (panels and pages the dialog keeps
// hidden) travel through unchanged, so their settings keep their values in
// the form the dialog would show them (a list position the list does not
// have becomes -1, the paid offcut share whole percent).

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace vls {
class Database;
class SettingsStore;
struct Settings;
}  // namespace vls

namespace vls::settings {

// The contents of the dialog's controls, by setting key.
struct ParamForm {
  QHash<QString, QString> text;  // edits (numbers as typed, folders, ...)
  QHash<QString, bool> check;    // check boxes
  QHash<QString, int> index;     // lists and radio groups: chosen entry, -1 for none

  // The order-number part: the next number (shown for the kinds that use the
  // shared counter) and the prefix.
  QString nextNumber;
  bool nextNumberEnabled = false;
  bool prefixOn = false;
  QString prefix;
};

// What the program's surroundings give the dialog.
struct ParamContext {
  vls::Settings& settings;
  vls::SettingsStore& store;
  vls::Database* db = nullptr;  // the order database; null: nothing of it is read or written
  QString dataFolder;           // the running data folder (shown on the hidden database page)
};

// What closing the dialog did.
struct ParamCloseResult {
  bool written = false;  // the stored options were written
  QString storeError;    // why they could not be (empty: no failure)
  bool gridChanged = false;
  bool listChanged = false;  // a setting of the order list's condition changed
};

// The numbering kinds the dialog offers, in list order (codes 0, 6, 7).
const QList<int>& OfferedNumberingKinds();
// Whether a numbering kind takes its numbers from the shared counter.
bool KindUsesSharedCounter(int kind);

// Keep-in-range rules of two edits, applied on every key release: the corner
// count of new orders to 3..100, the drawing scale to 1..400 %. A text without
// a leading integer counts as 0. Texts in range come back unchanged.
QString ClampCornerCountText(const QString& text);
QString ClampZoomText(const QString& text);

class ParamDialogModel {
 public:
  explicit ParamDialogModel(ParamContext context);

  // The controls' contents when the dialog opens.
  ParamForm Open();
  // The next-number field for a kind picked in the list: the shared counter
  // when the kind uses it (enabled), else disabled and unchanged.
  void PickNumberingKind(ParamForm& form, int entry);

  // The dialog closed with OK (or its close box). Values marked as taken
  // before the stored options are opened, and the order-number values, are
  // taken even when the stored options cannot be written; the rest then keeps
  // its running state. The database values are written in one transaction
  // (database errors throw vls::DatabaseError before any setting is taken).
  ParamCloseResult Close(const ParamForm& form);

 private:
  // The option as stored, or nothing when it is not stored or the store
  // cannot be read.
  std::optional<QString> StoredValue(QStringView key) const;

  ParamContext m_ctx;
};

}  // namespace vls::settings
