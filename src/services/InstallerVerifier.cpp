/*
 * Checks a detached Ed25519 signature with OpenSSL. The caller joins version and file with
 * signedText, takes the key from publisherKey or its own source, and hands both to verify, which
 * refuses at the first step that fails.
 */
#include "services/InstallerVerifier.h"

#include <openssl/evp.h>

#include <memory>

#ifndef ORLENTA_UPDATE_PUBLIC_KEY
#define ORLENTA_UPDATE_PUBLIC_KEY ""
#endif

namespace InstallerVerifier {

bool verify(const QByteArray& content, const QString& signatureBase64, const QByteArray& publicKey) {
    if (publicKey.size() != 32)
        return false;
    // Surrounding blanks are tolerated, but a character outside the Base64 alphabet fails the
    // decoding instead of being skipped.
    const auto decoded = QByteArray::fromBase64Encoding(signatureBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 64)
        return false;
    const QByteArray& signature = decoded.decoded;
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), 32),
        EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 does its own hashing; it also takes the message
    // in one call, so the content must be complete in memory.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // OpenSSL can return negative values for errors, so the result is compared with 1 and not used
    // as a truth value.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            static_cast<size_t>(signature.size()),
                            reinterpret_cast<const unsigned char*>(content.constData()),
                            static_cast<size_t>(content.size())) == 1;
}

QByteArray signedText(const QString& version, const QByteArray& installer) {
    // The separator fixes where the version ends: without it, "5.1" with a file starting with "2"
    // would give the same bytes as "5.12" with the rest.
    return version.toUtf8() + '\n' + installer;
}

QByteArray publisherKey() {
    return QByteArray::fromBase64(QByteArrayLiteral(ORLENTA_UPDATE_PUBLIC_KEY));
}

} // namespace InstallerVerifier
