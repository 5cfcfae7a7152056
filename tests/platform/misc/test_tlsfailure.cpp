// Which libcurl results the web and the mail clients both tell as a failed
// secure connection (the certificate settings are what to look at) and which
// stay a network, log-in or local failure.
#include "platform/tlsfailure.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

TEST(TlsFailure, TellsCertificateAndHandshakeFailuresFromTheRest) {
  const struct {
    CURLcode code;
    bool tls;
  } cases[] = {
      {CURLE_SSL_CONNECT_ERROR, true},
      {CURLE_SSL_CIPHER, true},
      {CURLE_PEER_FAILED_VERIFICATION, true},
      {CURLE_SSL_ISSUER_ERROR, true},
      {CURLE_SSL_INVALIDCERTSTATUS, true},
      {CURLE_SSL_PINNEDPUBKEYNOTMATCH, true},
      {CURLE_SSL_CACERT_BADFILE, true},
      {CURLE_SSL_CRL_BADFILE, true},
      {CURLE_SSL_CERTPROBLEM, true},
      {CURLE_SSL_CLIENTCERT, true},
      {CURLE_OK, false},
      {CURLE_COULDNT_RESOLVE_HOST, false},
      {CURLE_COULDNT_CONNECT, false},
      {CURLE_OPERATION_TIMEDOUT, false},
      {CURLE_GOT_NOTHING, false},
      {CURLE_RECV_ERROR, false},
      {CURLE_SEND_ERROR, false},
      {CURLE_LOGIN_DENIED, false},
      {CURLE_USE_SSL_FAILED, false},  // the mail server offers no encryption at all: told apart
      {CURLE_WRITE_ERROR, false},
      {CURLE_ABORTED_BY_CALLBACK, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(curl_easy_strerror(c.code));
    EXPECT_EQ(vls::IsTlsFailure(c.code), c.tls);
  }
}
