/*
 * Stateless conversions for RTF text: colours to key strings, pictures to PNG groups, and inches
 * or line multiples to whole twips.
 */
#include "rtf/RTFUtilities.h"

#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/objects/FTCPluginMethods.h"

namespace RTFUtilities {

QString binaryToHex(const QByteArray& bytes) { return FTCPluginMethods::binaryToHex(bytes); }

QString colorToString(const Color& colour) {
    return QStringLiteral("%1 %2 %3").arg(int(colour.red)).arg(int(colour.green)).arg(int(colour.blue));
}

QString convertPNG(const std::shared_ptr<Picture>& picture) {
    requireObject(picture, "picture");
    const QString digits = binaryToHex(FTCPluginMethods::pictureToPNGString(picture));
    QString group;
    // The fixed text takes 29 characters, so 48 leaves 19 for the digits of both sizes.
    group.reserve(digits.size() + 48);
    group += QStringLiteral("{\\pict \\pngblip \\picw%1 \\pich%2 ").arg(picture->width()).arg(picture->height());
    group += digits;
    group += QLatin1Char('}');
    return group;
}

int inchesToTWIPS(double inches) { return truncateToInt(inches * 1440.0); }

double TWIPSToInches(int twips) { return twips / 1440.0; }

// Single spacing is 240, so 1.5 gives 360 and 1.15 gives 276.
int lineSpacingToTWIPS(double multiple) { return roundHalfAway(multiple * 240.0); }

} // namespace RTFUtilities
