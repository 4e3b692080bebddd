#pragma once
// The stored form of the custom standby picture, shared by the preferences panel and the
// standby window: PNG bytes in Base64 (standard alphabet, padded) broken into lines of 76
// with LF. Custom pictures are bounded tighter than pictures in general, since the whole
// picture lives in the preferences file as text.
#include <QByteArray>
#include <QString>
#include <memory>

class Picture;

namespace mStandbyImage {

constexpr int kMaxSide = 8192;
constexpr qint64 kMaxPNGBytes = 32LL * 1024 * 1024;

// The Base64 text of picture's PNG encoding in lines of 76; "" for no picture, a picture
// beyond the limits or one whose PNG exceeds kMaxPNGBytes.
QString Encode(const Picture* picture);
// The picture in stored text (white space skipped); nullptr for empty text, text that is not
// Base64, bytes that are no PNG or JPEG, or a picture beyond the limits.
std::shared_ptr<Picture> Decode(const QString& text);
// The picture in encoded bytes (PNG or JPEG), within the limits; nullptr otherwise. The size
// in the header is checked before any pixel memory is taken.
std::shared_ptr<Picture> FromBytes(const QByteArray& bytes);
// The picture in the file at path, within the limits (its PNG included); nullptr when the
// file cannot be read as such a picture.
std::shared_ptr<Picture> ReadFile(const QString& path);

} // namespace mStandbyImage
