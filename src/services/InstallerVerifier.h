#pragma once
// Proves that a downloaded installer comes from the publisher: a detached Ed25519 signature
// over the whole file, checked against the publisher's public key.
#include <QByteArray>
#include <QString>

namespace InstallerVerifier {

// True when signatureBase64 (Base64 of the 64-byte signature) is a valid signature of
// content under publicKey (the raw 32-byte Ed25519 key). Anything malformed is false.
bool verify(const QByteArray& content, const QString& signatureBase64, const QByteArray& publicKey);

// The publisher's key compiled into the program (a build setting, Base64); empty when the
// build has none, and then nothing verifies.
QByteArray publisherKey();

} // namespace InstallerVerifier
