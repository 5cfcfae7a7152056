#pragma once
// An Ed25519 key pair of a test, standing for the maker's signing key, and
// the upper-case MD5 digest the update service announces.

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

#include <sodium.h>

namespace vls::test {

struct SigningKeys {
  QByteArray publicKey{crypto_sign_PUBLICKEYBYTES, 0};
  QByteArray secretKey{crypto_sign_SECRETKEYBYTES, 0};
  SigningKeys() {
    if (sodium_init() < 0) return;
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(publicKey.data()),
                        reinterpret_cast<unsigned char*>(secretKey.data()));
  }
  QByteArray sign(const QByteArray& bytes) const {
    QByteArray sig(crypto_sign_BYTES, 0);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size(),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    return sig;
  }
};

inline QString Md5Hex(const QByteArray& bytes) {
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

}  // namespace vls::test
