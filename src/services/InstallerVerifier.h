#pragma once
// Proves that a downloaded installer comes from the publisher: a detached Ed25519 signature
// over the feed entry's version and the whole file (signedText), checked against the
// publisher's public key. Signing the version too keeps an older signed installer from being
// offered again under a newer number.
#include <QByteArray>
#include <QString>

namespace InstallerVerifier {

// True when signatureBase64 (Base64 of the 64-byte signature) is a valid signature of
// content under publicKey (the raw 32-byte Ed25519 key). Anything malformed is false.
bool verify(const QByteArray& content, const QString& signatureBase64, const QByteArray& publicKey);

// What the publisher signs: the version's UTF-8, a line feed, then the installer's bytes.
QByteArray signedText(const QString& version, const QByteArray& installer);

// The publisher's key compiled into the program (a build setting, Base64); empty when the
// build has none, and then nothing verifies.
QByteArray publisherKey();

} // namespace InstallerVerifier
