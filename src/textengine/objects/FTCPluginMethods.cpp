/*
 * Thin adapters that leave the conversion work to hexEncode and Picture.
 */
#include "textengine/objects/FTCPluginMethods.h"

#include "platform/Bytes.h"
#include "platform/Picture.h"

namespace FTCPluginMethods {

QString binaryToHex(const QByteArray& data) { return hexEncode(data); }

std::shared_ptr<Picture> JPEGStringToPicture(const QByteArray& data) { return Picture::fromJPEG(data); }

QByteArray pictureToPNGString(const std::shared_ptr<Picture>& picture) {
    // An absent picture has no object to call toPNG on, so it is answered here with an empty
    // array.
    if (!picture)
        return {};
    return picture->toPNG();
}

std::shared_ptr<Picture> PNGStringToPicture(const QByteArray& data) { return Picture::fromPNG(data); }

} // namespace FTCPluginMethods
