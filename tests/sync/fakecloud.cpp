/*
 * Runs an HTTP server inside the test program whose handlers decode each posted form, record it
 * and answer from the stored rows or from a hook the test has set. Uploaded orders become rows of
 * table code 8, which later data and counters replies then include. Handlers run on the server's
 * threads, so rows, files and records are shared under m_mutex, which is not recursive: helpers
 * that lock it, and hooks that may call back into the object, run while it is free. The
 * constructor returns once the server is running, and the destructor stops it before the members
 * go.
 */
#include "tests/sync/fakecloud.h"

#include <tuple>

#include "platform/codepage.h"

#include <httplib.h>

#include <QUrl>

#include <algorithm>
#include <chrono>
#include <thread>

namespace vls::test {

namespace {

// The stamp parameter by which a data request asks for a table code.
const char* StampParameter(int code) {
  // A code without a parameter here, such as 8, has its stamp taken as 0 by buildDataReply, so its
  // rows are offered again in each data reply, whatever the request says.
  switch (code) {
    case 2:
      return "updatecolor";
    case 3:
      return "updatefakt";
    case 4:
      return "upfaktwc";
    case 5:
      return "updategr";
    case 6:
      return "updateuser";
    case 7:
      return "upclient";
    case 8:
      return "updatezak";
    case 9:
      return "upcomp";
    case 18:
      return "updatetypecompl";
    case 22:
      return "upcatalog";
    default:
      return nullptr;
  }
}

// Sends the first `cutAfter` bytes of `reply` (when it is cut at all) under
// the length of the whole, and then drops the connection.
bool SendCut(httplib::Response& res, const QByteArray& reply, int cutAfter) {
  // False means nothing was set and the caller has to send the reply itself: for a negative
  // `cutAfter`, the default, and for a cut at or past the end.
  if (cutAfter < 0 || cutAfter >= reply.size()) return false;
  const std::string part = reply.left(cutAfter).toStdString();
  // The provider runs after the handler has returned, so it owns its copy of the bytes. With a
  // reply of 100 bytes cut at 40, the header announces 100, the first call writes 40, and the next
  // call, at offset 40, returns false, which ends the connection.
  res.set_content_provider(size_t(reply.size()), "text/plain", [part](size_t offset, size_t, httplib::DataSink& sink) {
    if (offset < part.size()) {
      sink.write(part.data() + offset, part.size() - offset);
      return true;
    }
    return false;  // the connection drops
  });
  return true;
}

}  // namespace

FakeCloud::Form DecodeForm(const QByteArray& body) {
  FakeCloud::Form form;
  // Splitting comes before decoding, so an escaped "&" stays inside its value: "a=1%26&b" gives
  // the single entry a = "1&", the part without "=" being dropped. A name that comes twice keeps
  // its last value.
  for (const QByteArray& pair : body.split('&')) {
    const qsizetype eq = pair.indexOf('=');
    if (eq < 0) continue;
    // The escapes stand for Windows-1251 bytes, so they are undone on the bytes first and turned
    // into text after that. A "+" stays a plus.
    form.insert(vls::fromCp1251(QByteArray::fromPercentEncoding(pair.left(eq))),
                vls::fromCp1251(QByteArray::fromPercentEncoding(pair.mid(eq + 1))));
  }
  return form;
}

QString FakeCloud::caFile() { return QStringLiteral(VLS_SYNC_TEST_DATA "/ca.pem"); }

FakeCloud::FakeCloud(bool tls) : m_tls(tls) {
  if (tls)
    m_server = std::make_unique<httplib::SSLServer>(VLS_SYNC_TEST_DATA "/server.pem", VLS_SYNC_TEST_DATA "/server.key");
  else
    m_server = std::make_unique<httplib::Server>();
  m_server->Post("/cgi-bin/vls/getcount.pl", [this](const httplib::Request& req, httplib::Response& res) {
    const Form form = DecodeForm(QByteArray::fromStdString(req.body));
    std::function<QByteArray(const Form&)> custom;
    {
      std::lock_guard lock(m_mutex);
      ++m_seen;
      m_counters << form;
      // Copied here and called after the lock is released, because buildCountersReply takes the
      // same mutex and would deadlock under it.
      custom = countersReply;
    }
    const QByteArray reply = custom ? custom(form) : buildCountersReply();
    res.set_content(reply.toStdString(), "text/plain");
  });
  m_server->Post("/cgi-bin/vls/getdata21dp.pl", [this](const httplib::Request& req, httplib::Response& res) {
    const Form form = DecodeForm(QByteArray::fromStdString(req.body));
    // The request is recorded and numbered before any failure is played, so a request answered
    // with 500 also counts in dataRequests() and moves the number on.
    const int number = note(m_data, form);
    if (onData) onData(number);
    if (number == failDataRequest) {
      res.status = 500;
      return;
    }
    const QByteArray reply = dataReply ? dataReply(form) : buildDataReply(form);
    // A cut goes before the slow line: when both are set, the reply is cut and not trickled.
    if (SendCut(res, reply, cutDataAfter)) return;
    if (trickleDataMs > 0) {
      const std::string whole = reply.toStdString();
      const int pause = trickleDataMs;
      res.set_content_provider(whole.size(), "text/plain",
                               [whole, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                 // A tenth rounded down, but at least one byte, or a reply under
                                 // ten bytes would never advance. A reply of 105 bytes goes as ten
                                 // pieces of 10 and a last one of 5, with the pause before each,
                                 // the first included.
                                 const size_t piece = std::max<size_t>(1, whole.size() / 10);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                 sink.write(whole.data() + offset, std::min(piece, whole.size() - offset));
                                 return true;
                               });
      return;
    }
    res.set_content(reply.toStdString(), "text/plain");
  });
  // Both Apply scripts share one handler. It captures pointers to the members, not the hooks'
  // values, so a reply set after construction is still found when a request arrives.
  for (auto [path, list, reply] : {std::tuple{"/cgi-bin/vls/getcountapply.pl", &m_applyCount, &applyCountReply},
                                   std::tuple{"/cgi-bin/vls/getdatapply.pl", &m_applyData, &applyDataReply}})
    m_server->Post(path, [this, list, reply](const httplib::Request& req, httplib::Response& res) {
      const Form form = DecodeForm(QByteArray::fromStdString(req.body));
      note(*list, form);
      res.set_content(*reply ? (*reply)(form).toStdString() : std::string(), "text/plain");
    });
  m_server->Post("/cgi-bin/vls_db30/getupdatevers.pl", [this](const httplib::Request& req, httplib::Response& res) {
    const Form form = DecodeForm(QByteArray::fromStdString(req.body));
    note(m_update, form);
    res.set_content(updateReply ? updateReply(form).toStdString() : std::string(), "text/plain");
  });
  m_server->Post("/cgi-bin/vls_db27/sintextures.pl", [this](const httplib::Request& req, httplib::Response& res) {
    const Form form = DecodeForm(QByteArray::fromStdString(req.body));
    note(m_publication, form);
    res.set_content(publicationReply ? publicationReply(form).toStdString() : std::string("1"), "text/plain");
  });
  // The upload reads its body itself: five orders with their drawings are far
  // more than the 8 KB the library takes of a form it reads.
  m_server->Post("/cgi-bin/vls/sindat20d.pl", [this](const httplib::Request&, httplib::Response& res,
                                                     const httplib::ContentReader& read) {
    std::string body;
    read([&body](const char* data, size_t length) {
      body.append(data, length);
      return true;
    });
    // Counts each upload request, failed ones too, while `request` below counts stored batches.
    // With failUploadRequest = 1 the first upload gets 500, and its repeat is number 2 here but
    // reaches onUpload as 1.
    int number = 0;
    {
      std::lock_guard lock(m_mutex);
      number = ++m_uploadRequests;
    }
    if (failUploadStatus != 0 || number == failUploadRequest) {
      noteSeen();
      res.status = failUploadStatus != 0 ? failUploadStatus : 500;
      res.set_content("Internal Server Error", "text/plain");
      return;
    }
    const Form form = DecodeForm(QByteArray::fromStdString(body));
    if (uploadReply) {
      noteSeen();
      res.set_content(uploadReply(form).toStdString(), "text/plain");
      return;
    }
    QByteArray reply;
    int request = 0;
    {
      // Held for the whole batch, so a data request sees all of its orders or none.
      std::lock_guard lock(m_mutex);
      ++m_seen;
      int rows = 0;
      for (const QString& row : form.value(QStringLiteral("raw_data")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Empty fields are kept, because the fields are known by position. value() gives an empty
        // string for a position that a short row lacks.
        const QStringList f = row.split(QLatin1Char(':'));
        const QString key = f.value(34) + QLatin1Char('/') + f.value(36);
        auto it = m_serviceIds.find(key);
        // The size is read before the new key goes in, so the first order gets 900 and the second
        // 901, while a key seen before keeps its number.
        if (it == m_serviceIds.end()) it = m_serviceIds.emplace(key, 900 + int(m_serviceIds.size())).first;
        m_uploads.append({f, it->second});
        addServiceOrder(f, it->second);
        // One acknowledgement per row: field 0 of "7" on the first order gives
        // "1234567890&1&7&900&x&1&0&*".
        reply += QByteArray(Check) + "&1&" + f.value(0).toLatin1() + "&" + QByteArray::number(it->second) + "&x&1&0&*";
        ++rows;
      }
      m_batches << rows;
      request = int(m_batches.size());
    }
    // Called with the rows stored and the lock released, so the hook can ask for uploads() or add
    // rows. A cut or lost reply comes later still, which leaves the orders in the service though
    // the client gets no full answer.
    if (onUpload) onUpload(request);
    if (SendCut(res, reply, cutUploadReplyAfter)) return;
    res.set_content(loseUploadReply ? std::string() : reply.toStdString(), "text/plain");
  });
  m_server->Get(R"(/files/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
    const QString name = QString::fromStdString(req.matches[1].str());
    // Runs before the lock and the lookup, so the hook may call putFile and have that very file
    // served. GETs are not counted in requestsSeen().
    if (onGet) onGet(name);
    std::lock_guard lock(m_mutex);
    const auto it = m_files.find(name);
    if (it == m_files.end()) {
      res.status = 404;
      return;
    }
    if (trickleFilesMs > 0) {
      // The pieces go out after the handler has returned and released the lock, so they come from
      // a copy that a later putFile cannot change.
      const std::string whole = it->second.toStdString();
      const int pause = trickleFilesMs;
      res.set_content_provider(whole.size(), "application/octet-stream",
                               [whole, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                 const size_t piece = std::max<size_t>(1, whole.size() / 4);
                                 std::this_thread::sleep_for(std::chrono::milliseconds(pause));
                                 sink.write(whole.data() + offset, std::min(piece, whole.size() - offset));
                                 return true;
                               });
      return;
    }
    res.set_content(it->second.toStdString(), "application/octet-stream");
  });
  // Binding first makes the port known to url() and lets the system pick a free one, so several
  // services can run side by side.
  m_port = m_server->bind_to_any_port("127.0.0.1");
  m_thread = std::thread([this] { m_server->listen_after_bind(); });
  while (!m_server->is_running()) std::this_thread::yield();
}

FakeCloud::~FakeCloud() {
  // Stopping makes listen_after_bind return; the join then has to come before the members are
  // destroyed, since the handlers use them through `this`.
  m_server->stop();
  if (m_thread.joinable()) m_thread.join();
}

QString FakeCloud::url() const {
  return QStringLiteral("%1://127.0.0.1:%2/cgi-bin/vls")
      .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
      .arg(m_port);
}

// Appending and counting under one lock gives simultaneous requests different numbers. The caller
// must not hold m_mutex.
int FakeCloud::note(QList<Form>& requests, const Form& form) {
  std::lock_guard lock(m_mutex);
  ++m_seen;
  requests << form;
  return int(requests.size());
}

void FakeCloud::noteSeen() {
  std::lock_guard lock(m_mutex);
  ++m_seen;
}

// The service hands an uploaded order back to the dealer's workstations as
// an order record (table code 8) of its fields as they came, at a change
// counter of its own; a second upload of the order replaces the first.
void FakeCloud::addServiceOrder(const QStringList& f, int serverId) {
  // Builds a record of 34 fields, in the record's order and not the upload's: field 5 moves behind
  // 13, and 36 goes before 35. Upload fields 0, 3, 6, 7 and 33 are not carried over.
  QList<QByteArray> fields{QByteArray::number(serverId), f.value(1).toLatin1(), f.value(2).toLatin1(),
                           vls::toCp1251(f.value(4)), QByteArray()};
  for (int i = 8; i <= 13; ++i) fields << vls::toCp1251(f.value(i));                     // stateopl .. allprice
  fields << f.value(5).toLatin1();                                                       // nsatzak
  for (int i = 14; i <= 32; ++i) fields << vls::toCp1251(f.value(i));                    // proizvnum .. status
  fields << f.value(34).toLatin1() << f.value(36).toLatin1() << f.value(35).toLatin1();  // repcode, id_zakazdb, parent
  QList<Row>& orders = m_rows[8];
  // The closing "&" makes the match cover the whole number, so order 900 does not remove order
  // 9000.
  const QByteArray key = QByteArray::number(serverId) + '&';
  orders.removeIf([&key](const Row& r) { return r.payload.startsWith(key); });
  // The replacement gets a new, higher counter: an order uploaded twice leaves one row, at counter
  // 2 if no other came between. The last "&" ends the final field, as addRow's payloads also
  // require.
  orders.append({++m_orderCounter, fields.join('&') + '&'});
}

void FakeCloud::addRow(int code, int counter, const QByteArray& payload) {
  std::lock_guard lock(m_mutex);
  m_rows[code].append({counter, payload});
}

QList<FakeCloud::Form> FakeCloud::counterRequests() const { return locked(m_counters); }

void FakeCloud::putFile(const QString& name, const QByteArray& bytes) {
  std::lock_guard lock(m_mutex);
  m_files[name] = bytes;
}

QList<FakeCloud::Uploaded> FakeCloud::uploads() const { return locked(m_uploads); }

int FakeCloud::serviceOrders() const {
  std::lock_guard lock(m_mutex);
  return int(m_serviceIds.size());
}

QList<int> FakeCloud::uploadBatchSizes() const { return locked(m_batches); }

QList<FakeCloud::Form> FakeCloud::publicationRequests() const { return locked(m_publication); }

QList<FakeCloud::Form> FakeCloud::updateRequests() const { return locked(m_update); }

QList<FakeCloud::Form> FakeCloud::dataRequests() const { return locked(m_data); }

int FakeCloud::requestsSeen() const { return locked(m_seen); }

QList<FakeCloud::Form> FakeCloud::applyCountRequests() const { return locked(m_applyCount); }

QList<FakeCloud::Form> FakeCloud::applyDataRequests() const { return locked(m_applyData); }

QByteArray FakeCloud::buildCountersReply() const {
  std::lock_guard lock(m_mutex);
  // The highest counter held for a code, 0 when it has no rows. It expects the lock to be held
  // already.
  auto top = [this](int code) {
    int best = 0;
    const auto it = m_rows.find(code);
    if (it != m_rows.end())
      for (const Row& r : it->second) best = std::max(best, r.counter);
    return best;
  };
  // Fields 0 to 9; the service counts colours, textures, links, users, orders
  // and components.
  const int codes[10] = {1, 2, 3, 4, 0, 6, 0, 0, 8, 9};
  QByteArray reply = QByteArray(Check) + "x";
  // A position with code 0 is sent as a plain 0 to keep the later ones in place. With a single
  // row, of code 2 at counter 5, the reply is "1234567890x0&5&0&0&0&0&0&0&0&0&".
  for (int code : codes) reply += QByteArray::number(code ? top(code) : 0) + "&";
  return reply;
}

QByteArray FakeCloud::buildDataReply(const Form& form) const {
  std::lock_guard lock(m_mutex);
  // The limit holds for each table code separately. A missing or zero `count_cl` still lets one
  // row through.
  const int limit = std::max(1, form.value(QStringLiteral("count_cl")).toInt());
  QByteArray reply;
  for (const auto& [code, rows] : m_rows) {
    const char* parameter = StampParameter(code);
    const int stamp = parameter ? form.value(QString::fromLatin1(parameter)).toInt() : 0;
    QList<Row> newer;
    for (const Row& r : rows)
      if (r.counter > stamp) newer << r;
    std::sort(newer.begin(), newer.end(), [](const Row& a, const Row& b) { return a.counter < b.counter; });
    // Cut after sorting, so the oldest changes go first and the rest can follow in a later
    // request. With rows of code 2 at 3, 5 and 9, updatecolor=3 and count_cl=1, row 5 is sent and
    // the closing record is "^2&0&5&1&"; asking again with 5 brings row 9.
    if (newer.size() > limit) newer = newer.first(limit);
    // Ends as the highest counter sent, not the highest held; announcing the latter would make a
    // client skip the rows held back by the limit.
    int top = stamp;
    for (const Row& r : newer) {
      reply += "^" + QByteArray::number(code) + "&1&g" + QByteArray::number(r.counter) + "&" + r.payload + "g" +
               QByteArray::number(r.counter) + "&";
      top = std::max(top, r.counter);
    }
    if (!newer.isEmpty())
      reply += "^" + QByteArray::number(code) + "&0&" + QByteArray::number(top) + "&" +
               QByteArray::number(newer.size()) + "&";
  }
  // Closes the reply even when no code had newer rows, so the reply is never empty.
  reply += QByteArray("^0&1&") + Check + "&";
  return reply;
}

}  // namespace vls::test
