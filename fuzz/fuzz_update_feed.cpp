// The update feed and the installer signature on untrusted bytes: the feed page walked as the
// checker walks it (the update window and messages caught), the signature check with the input
// as signature text over a message signed with a real key and with key and signature both from
// the input, and the version comparison, which must never call two versions newer than each other.
#include "FuzzSupport.h"

#include "services/InstallerVerifier.h"
#include "services/UpdaterEngine.h"

#include <QByteArray>
#include <QString>

#include <openssl/evp.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Signed {
    QByteArray publicKey;
    // What the publisher signs for an offered version: the version and the installer.
    QByteArray message = InstallerVerifier::signedText(QStringLiteral("5.1.0"), QByteArrayLiteral("installer bytes"));
    QString signature;
};

// A fixed key made once: what it signs verifies, and nothing else may.
const Signed& signedMessage() {
    static const Signed s = [] {
        Signed out;
        unsigned char seed[32];
        for (int i = 0; i < 32; ++i)
            seed[i] = static_cast<unsigned char>(i * 7 + 1);
        EVP_PKEY* key = EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed, sizeof seed);
        unsigned char pub[32];
        size_t pubLength = sizeof pub;
        EVP_PKEY_get_raw_public_key(key, pub, &pubLength);
        out.publicKey = QByteArray(reinterpret_cast<const char*>(pub), qsizetype(pubLength));
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        unsigned char signature[64];
        size_t signatureLength = sizeof signature;
        EVP_DigestSignInit(context, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(context, signature, &signatureLength,
                       reinterpret_cast<const unsigned char*>(out.message.constData()), size_t(out.message.size()));
        EVP_MD_CTX_free(context);
        EVP_PKEY_free(key);
        out.signature = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(signature), qsizetype(signatureLength)).toBase64());
        return out;
    }();
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startWidgetApplication();
    UpdaterEngine::messageHook = [](const QString&) {};
    UpdaterEngine::logHook = [](const QString&) {};
    UpdaterEngine::showUpdateHook = [](const QString&, const QString&, const QString&, int, const QString&,
                                       const QString&) {};
    if (!InstallerVerifier::verify(signedMessage().message, signedMessage().signature, signedMessage().publicKey))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    UpdaterEngine::GotXML(QString::fromUtf8(bytes));

    const Signed& s = signedMessage();
    const QString text = QString::fromLatin1(bytes);
    const bool trueSignature = QByteArray::fromBase64(bytes) == QByteArray::fromBase64(s.signature.toLatin1());
    if (!trueSignature && InstallerVerifier::verify(s.message, text, s.publicKey))
        std::abort();
    const qsizetype half = bytes.size() / 2;
    InstallerVerifier::verify(s.message, QString::fromLatin1(bytes.mid(half)), bytes.left(half));

    const QString a = QString::fromUtf8(bytes.left(half));
    const QString b = QString::fromUtf8(bytes.mid(half));
    if (UpdaterEngine::VersionIsNewer(a, b) && UpdaterEngine::VersionIsNewer(b, a))
        std::abort();
    return 0;
}
