/*
 * Builds the file types of four groups and holds them in file-level pointers that own them for the
 * run. An accessor fills its group when the group's first pointer is still empty, then returns a
 * reference into it, so the groups need no set calling order. Running an _Initialize again
 * replaces the objects, and references handed out earlier then point to destroyed ones.
 */
#include "common/FileTypeSets.h"

#include <memory>

namespace {

// Made in the initialiser's order; each taken as text once, which registers it.
std::unique_ptr<FileType> make(const char* name, const char* extensions, const char* type, const char* creator) {
    auto t = std::make_unique<FileType>(QString::fromUtf8(name), QString::fromUtf8(extensions),
                                        QString::fromUtf8(type), QString::fromUtf8(creator));
    (void)t->toString();
    return t;
}

std::unique_ptr<FileType> gText, gTextRTF, gWord97, gWord2007, gTelvane5, gOrlenta5, gJpeg, gPng;

} // namespace

namespace ImportFileTypes {
void _Initialize() {
    gText = make("text/plain", ".asc;.ascii;.text;.txt", "TEXT", "????");
    gTextRTF = make("Rich Text Format (RTF)", ".rtf", "RTF", "????");
    gWord97 = make("Word 97 Format (doc)", ".doc", "WDBN", "MSWD");
    gWord2007 = make("Word 2007 Format (docx)", ".docx", "DOCX", "????");
}
static void ensure() {
    // The first pointer stands for the whole set, since _Initialize fills all four together; a
    // type added there needs no test of its own.
    if (!gText)
        _Initialize();
}
// The comma runs ensure() before the pointer is dereferenced; the other way round the first call
// would read a null pointer.
const FileType& pText() { return ensure(), *gText; }
const FileType& pTextRTF() { return ensure(), *gTextRTF; }
const FileType& pWord97() { return ensure(), *gWord97; }
const FileType& pWord2007() { return ensure(), *gWord2007; }
QString All() {
    return pText().toString() + QLatin1Char(';') + pTextRTF().toString() + QLatin1Char(';') +
           pWord97().toString() + QLatin1Char(';') + pWord2007().toString() + QLatin1Char(';');
}
} // namespace ImportFileTypes

namespace TelvaneFileTypes {
void _Initialize() { gTelvane5 = make("Tel-Vane 5 Script", ".tl5s", "TL5S", "vKTe"); }
const FileType& Telvane5Script() {
    if (!gTelvane5)
        _Initialize();
    return *gTelvane5;
}
} // namespace TelvaneFileTypes

namespace OrlentaFileTypes {
void _Initialize() { gOrlenta5 = make("Orlenta 5 Script", ".ol5s", "OL5S", "vKOl"); }
const FileType& Orlenta5Script() {
    if (!gOrlenta5)
        _Initialize();
    return *gOrlenta5;
}
} // namespace OrlentaFileTypes

namespace ImageFileTypes {
void _Initialize() {
    gJpeg = make("image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
    gPng = make("image/png", ".png", "PNGf", "ogle");
}
static void ensure() {
    if (!gJpeg)
        _Initialize();
}
const FileType& pJpeg() { return ensure(), *gJpeg; }
const FileType& pPng() { return ensure(), *gPng; }
// The closing ";" is harmless to JoinFilter: adding a type named "X" first gives
// "image/jpeg;image/png;;X", and the doubled separator then shrinks to one.
QString All() { return pJpeg().toString() + QLatin1Char(';') + pPng().toString() + QLatin1Char(';'); }
} // namespace ImageFileTypes
