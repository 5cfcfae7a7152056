#pragma once
// A cloud data service on 127.0.0.1 for the exchange tests: it holds rows
// with change counters and answers the counters and data scripts by the
// stamps and `count_cl` of each request, as the real service does. Plain
// HTTP, or HTTPS with the test certificate of data/ (signed by data/ca.pem
// for 127.0.0.1 and localhost).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
}

namespace vls::test {

class FakeCloud {
 public:
  static constexpr const char* Check = "1234567890";
  using Form = QHash<QString, QString>;

  explicit FakeCloud(bool tls = false);
  ~FakeCloud();

  // "http(s)://127.0.0.1:<port>/cgi-bin/vls"
  QString url() const;
  static QString caFile();

  // A row of a table code at a change counter: `payload` is the record's
  // fields after the guard, each ended by "&" (the guards are added).
  void addRow(int code, int counter, const QByteArray& payload);

  // ---- behaviour
  // Replaces the data reply (given the request's form).
  std::function<QByteArray(const Form&)> dataReply;
  // Replaces the counters reply.
  std::function<QByteArray(const Form&)> countersReply;
  // Called with the number (from 1) of each data request before it is answered.
  std::function<void(int)> onData;
  // The data reply is cut off after this many bytes (the connection drops).
  qsizetype cutDataAfter = -1;
  // The data request of this number (from 1) is answered with status 500.
  int failDataRequest = -1;
  // The data reply goes in ten pieces this many milliseconds apart, its
  // length announced first (a slow line); 0: at once.
  int trickleDataMs = 0;
  // The update service's reply.
  std::function<QByteArray(const Form&)> updateReply;
  // The publication script's reply ("1" when not set).
  std::function<QByteArray(const Form&)> publicationReply;
  // The upload script: each upload row of `raw_data` (fields split at ":")
  // becomes a service order, one per (repcode, id_zakazdb), numbered from 900,
  // which the data script then serves as an order record (table code 8).
  struct Uploaded {
    QStringList fields;
    int serverId = 0;
  };
  QList<Uploaded> uploads() const;            // every row received, in order
  int serviceOrders() const;                  // distinct orders the service holds
  QList<int> uploadBatchSizes() const;        // rows per request
  std::function<void(int request)> onUpload;  // before the reply (from 1)
  bool loseUploadReply = false;               // the service stores, the reply is empty
  // Replaces the upload's reply (given the request's form); nothing is stored.
  std::function<QByteArray(const Form&)> uploadReply;
  int failUploadStatus = 0;    // the upload is answered with this status, nothing stored
  int failUploadRequest = -1;  // the upload request of this number (from 1) is answered 500, nothing stored
  // The upload's reply is cut off after this many bytes, its length announced
  // (the connection drops); the rows are stored.
  qsizetype cutUploadReplyAfter = -1;
  // Files served by GET under "/files/<name>".
  void putFile(const QString& name, const QByteArray& bytes);
  // A file goes in four pieces this many milliseconds apart, its length
  // announced first (a slow line); 0: at once.
  int trickleFilesMs = 0;
  // Called with each GET's path before it is answered.
  std::function<void(const QString&)> onGet;

  // The Apply picture scripts: their replies (empty when not set).
  std::function<QByteArray(const Form&)> applyCountReply;
  std::function<QByteArray(const Form&)> applyDataReply;

  // ---- what arrived (decoded from Windows-1251)
  QList<Form> applyCountRequests() const;
  QList<Form> applyDataRequests() const;
  QList<Form> counterRequests() const;
  QList<Form> dataRequests() const;
  QList<Form> updateRequests() const;
  QList<Form> publicationRequests() const;
  int requestsSeen() const;

  // The reply the service gives to a data request, built from its rows.
  QByteArray buildDataReply(const Form& form) const;
  QByteArray buildCountersReply() const;

 private:
  struct Row {
    int counter;
    QByteArray payload;
  };
  // An uploaded order row stored as the order record the data script serves
  // (under the lock).
  void addServiceOrder(const QStringList& uploadRow, int serverId);
  // A request seen, its form noted in `requests`: how many they are now.
  int note(QList<Form>& requests, const Form& form);
  // A request seen whose form is kept nowhere.
  void noteSeen();
  // `value` read under the lock, for the lists and counts the tests ask for.
  template <class T>
  T locked(const T& value) const {
    std::lock_guard lock(m_mutex);
    return value;
  }

  mutable std::mutex m_mutex;
  std::map<int, QList<Row>> m_rows;
  QList<Form> m_counters, m_data, m_update, m_publication, m_applyCount, m_applyData;
  QList<Uploaded> m_uploads;
  QList<int> m_batches;
  std::map<QString, int> m_serviceIds;
  std::map<QString, QByteArray> m_files;
  int m_seen = 0;
  int m_orderCounter = 0;  // change counter of the orders the uploads stored
  int m_uploadRequests = 0;
  bool m_tls;
  int m_port = 0;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
};

// A form body decoded: percent escapes to bytes, bytes from Windows-1251.
FakeCloud::Form DecodeForm(const QByteArray& body);

}  // namespace vls::test
