#pragma once
// What Qt's messages said while an object of this class lives (every
// category: the SQL driver's warnings, the program's own notes), for a test
// that checks what reaches the console and the log. One at a time; messages
// of any thread are heard.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace vls::test {

class HeardMessages {
 public:
  HeardMessages() {
    Current() = this;
    m_previous = qInstallMessageHandler(&HeardMessages::Hear);
  }
  ~HeardMessages() {
    qInstallMessageHandler(m_previous);
    Current() = nullptr;
  }
  HeardMessages(const HeardMessages&) = delete;
  HeardMessages& operator=(const HeardMessages&) = delete;

  // Every message heard so far, in order.
  QStringList all() const {
    QMutexLocker lock(&m_mutex);
    return m_heard;
  }
  // The messages heard that hold `part`.
  QStringList containing(const QString& part) const {
    QMutexLocker lock(&m_mutex);
    return m_heard.filter(part);
  }

 private:
  static HeardMessages*& Current() {
    static HeardMessages* current = nullptr;
    return current;
  }
  static void Hear(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (HeardMessages* heard = Current()) {
      QMutexLocker lock(&heard->m_mutex);
      heard->m_heard << message;
    }
  }

  QtMessageHandler m_previous = nullptr;
  mutable QMutex m_mutex;
  QStringList m_heard;
};

}  // namespace vls::test
