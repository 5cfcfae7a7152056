#pragma once

namespace vls {

// Whether a libcurl result code (a CURLcode) means the secure connection could
// not be trusted or set up: the server's certificate failed its checks, a
// certificate, revocation or pinned-key file of ours could not be used, or the
// two sides agreed on no encryption. The web and the mail clients both tell
// these as a certificate failure, so the user looks at the certificate
// settings rather than the network.
bool IsTlsFailure(int curlCode);

}  // namespace vls
