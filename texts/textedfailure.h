#pragma once
// A failure the program itself words: an interface text with the values it
// takes (%1, %2 …), told in the interface language wherever it is caught
// (shell/failuretext.h); what() holds the English words for the log.

#include "texts/textid.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace vls {

class TextedFailure : public std::runtime_error {
 public:
  TextedFailure(TextId text, QStringList args, const QString& logText)
      : std::runtime_error(logText.toStdString()), m_text(text), m_args(std::move(args)) {}
  TextId text() const { return m_text; }
  const QStringList& args() const { return m_args; }

 private:
  TextId m_text;
  QStringList m_args;
};

}  // namespace vls
