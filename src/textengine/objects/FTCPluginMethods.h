#pragma once
// Picture conversions used by the engine and its RTF codec: PNG and JPEG to and from
// pictures, and binary data as hexadecimal text. Decoding is size-checked by Picture.
#include <QByteArray>
#include <QString>
#include <memory>

class Picture;

namespace FTCPluginMethods {

// The data as hexadecimal digits, two per byte in order, lower case, no separators.
QString binaryToHex(const QByteArray& data);

// The picture decoded from JPEG file bytes; nullptr when the data is not a usable JPEG
// (undecodable, or larger than the picture size limits).
std::shared_ptr<Picture> JPEGStringToPicture(const QByteArray& data);

// The bytes of a PNG file of the picture; empty for no picture.
QByteArray pictureToPNGString(const std::shared_ptr<Picture>& picture);

// The picture decoded from PNG file bytes; nullptr when the data is not a usable PNG.
std::shared_ptr<Picture> PNGStringToPicture(const QByteArray& data);

} // namespace FTCPluginMethods
