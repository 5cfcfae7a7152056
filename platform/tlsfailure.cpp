#include "platform/tlsfailure.h"

#include <curl/curl.h>

namespace vls {

bool IsTlsFailure(int curlCode) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_SSL_CONNECT_ERROR:         // the handshake itself failed
    case CURLE_SSL_CIPHER:                // no cipher both sides accept
    case CURLE_PEER_FAILED_VERIFICATION:  // the server's certificate or name did not check out
    case CURLE_SSL_ISSUER_ERROR:          // the certificate's issuer did not check out
    case CURLE_SSL_INVALIDCERTSTATUS:     // the certificate's stapled status is bad
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:  // the server's key is not the pinned one
    case CURLE_SSL_CACERT_BADFILE:        // our trusted-authorities file cannot be read
    case CURLE_SSL_CRL_BADFILE:           // our revocation list cannot be read
    case CURLE_SSL_CERTPROBLEM:           // our own certificate cannot be used
    case CURLE_SSL_CLIENTCERT:            // the server asks for a certificate of ours
      return true;
    default:
      return false;
  }
}

}  // namespace vls
