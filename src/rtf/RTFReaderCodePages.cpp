// Own tables of the single-byte code pages that an RTF header can name: bytes 128-255.
#include "rtf/RTFReaderCodePages.h"

#include "rtf/RTFReaderLexer.h"
#include "rtf/RTFUtilities.h"

#include <QStringDecoder>
#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace {

const char16_t kWindows1252[128] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7, // A0-A7
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8-AF
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0-B7
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8-BF
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, // C0-C7
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF, // C8-CF
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, // D0-D7
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, // D8-DF
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7, // E0-E7
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, // E8-EF
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7, // F0-F7
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF, // F8-FF
};

const char16_t kMacRoman[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 80-87
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 88-8F
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 90-97
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 98-9F
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // A0-A7
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // A8-AF
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // B0-B7
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // B8-BF
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // C0-C7
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // C8-CF
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // D0-D7
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // D8-DF
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // E0-E7
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // E8-EF
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // F0-F7
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // F8-FF
};

const char16_t kDosLatinUS[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0, // F8-FF
};

} // namespace

namespace rtfreader {

QChar codePageCharacter(CodePage page, int code) {
    if (code < 128)
        return QChar(static_cast<char16_t>(code < 0 ? 0xFFFD : code));
    if (code > 255)
        return QChar(char16_t(0xFFFD));
    switch (page) {
    case CodePage::Windows1252:
        return QChar(kWindows1252[code - 128]);
    case CodePage::MacRoman:
        return QChar(kMacRoman[code - 128]);
    case CodePage::DosLatinUS:
        return QChar(kDosLatinUS[code - 128]);
    }
    return QChar(char16_t(0xFFFD));
}

QString characterSetCharacter(int code, int characterSet) {
    // The two common ones from the own tables, whatever the platform's converters hold.
    switch (RTFUtilities::characterSetToEncoding(characterSet)) {
    case RTFUtilities::TextEncoding::WindowsLatin1:
        return QString(codePageCharacter(CodePage::Windows1252, code));
    case RTFUtilities::TextEncoding::MacRoman:
        return QString(codePageCharacter(CodePage::MacRoman, code));
    default:
        return RTFUtilities::convertEncoding(code, characterSet);
    }
}

} // namespace rtfreader

namespace rtfreader {

int characterSetCodePage(int characterSet, int ansiCodePage) {
    switch (characterSet) {
    case 0:
        // The ANSI character set is Windows Latin in a document of a double-byte code page.
        return ansiCodePage > 0 && !isDoubleByteCodePage(ansiCodePage) ? ansiCodePage : 1252;
    case 77:
        // The Mac's own character set: the document's Mac code page.
        return ansiCodePage >= 10000 && ansiCodePage < 10100 ? ansiCodePage : 10000;
    case 78: return 10001;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

bool isDoubleByteCodePage(int codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 10001;
}

bool isLeadByte(int codePage, int byte) { return byte >= 0 && byte <= 255 && isLeadByteOf(codePage, byte); }

namespace {

QByteArray converterName(int codePage) { return "windows-" + QByteArray::number(codePage); }

using ByteTable = std::array<char16_t, 128>;

// Bytes 128-255 of a single-byte code page through Qt's converter, made once per page;
// null when Qt has no such page.
const ByteTable* singleByteTable(int codePage) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ByteTable>> tables;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(codePage);
    if (it == tables.end()) {
        std::unique_ptr<ByteTable> table;
        const QByteArray name = converterName(codePage);
        if (QStringDecoder(name.constData()).isValid()) {
            table = std::make_unique<ByteTable>();
            for (int b = 128; b < 256; ++b) {
                QStringDecoder decoder(name.constData());
                const char byte = static_cast<char>(b);
                const QString c = decoder(QByteArrayView(&byte, 1));
                (*table)[b - 128] = c.size() == 1 && !decoder.hasError() ? c.at(0).unicode() : char16_t(0xFFFD);
            }
        }
        it = tables.emplace(codePage, std::move(table)).first;
    }
    return it->second.get();
}

} // namespace

namespace {

// Mac Japanese is Shift_JIS but for a few single bytes.
QString decodeMacJapanese(QByteArrayView bytes) {
    QStringDecoder decoder("windows-932");
    if (!decoder.isValid())
        return decodeCodePage(bytes, 1252);
    QString out;
    qsizetype plain = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (isLeadByteOf(10001, b)) {
            ++i;
            continue;
        }
        char16_t own = 0;
        switch (b) {
        case 0x80: own = u'\\'; break;
        case 0xA0: own = 0x00A0; break;
        case 0xFD: own = 0x00A9; break;
        case 0xFE: own = 0x2122; break;
        case 0xFF: own = 0x2026; break;
        default: continue;
        }
        out += decoder(bytes.sliced(plain, i - plain));
        out += QChar(own);
        plain = i + 1;
    }
    out += decoder(bytes.sliced(std::min(plain, n)));
    return out;
}

} // namespace

QString decodeCodePage(QByteArrayView bytes, int codePage) {
    QString out;
    if (codePage == 10001)
        return decodeMacJapanese(bytes);
    if (isDoubleByteCodePage(codePage)) {
        QStringDecoder decoder(converterName(codePage).constData());
        if (decoder.isValid()) {
            out = decoder(bytes);
            return out;
        }
        codePage = 1252;
    }
    const ByteTable* table = nullptr;
    CodePage own = CodePage::Windows1252;
    if (codePage == 10000)
        own = CodePage::MacRoman;
    else if (codePage == 437)
        own = CodePage::DosLatinUS;
    else if (codePage != 1252)
        table = singleByteTable(codePage);
    out.reserve(bytes.size());
    for (char c : bytes) {
        const int b = static_cast<unsigned char>(c);
        if (b < 128)
            out += QLatin1Char(c);
        else if (table)
            out += QChar((*table)[b - 128]);
        else
            out += codePageCharacter(own, b);
    }
    return out;
}

} // namespace rtfreader

namespace rtfreader {

namespace {

// The bullets and dashes of the Symbol and Wingdings fonts, by the byte their private-use
// characters (U+F0xx) stand for.
struct SymbolEntry {
    unsigned char byte;
    char16_t character;
};
constexpr SymbolEntry kSymbolBullets[] = {
    {0x2D, 0x2212}, {0xA8, 0x2666}, {0xB7, 0x2022}, {0xBE, 0x23AF}, {0xD7, 0x22C5}, {0xE0, 0x25CA},
};
constexpr SymbolEntry kWingdingsBullets[] = {
    {0x6C, 0x25CF}, {0x6E, 0x25A0}, {0x6F, 0x25A1}, {0x71, 0x2751}, {0x75, 0x25C6}, {0x76, 0x2756},
    {0x77, 0x2B25}, {0xA7, 0x25AA}, {0xA8, 0x25FB}, {0xD8, 0x27A2}, {0xFC, 0x2714},
};

template <std::size_t N> char32_t lookUpSymbol(const SymbolEntry (&table)[N], int byte) {
    for (const SymbolEntry& e : table) {
        if (e.byte == byte)
            return e.character;
    }
    return 0;
}

} // namespace

SymbolFont symbolFontOf(QStringView fontName) {
    if (fontName.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0)
        return SymbolFont::Symbol;
    if (fontName.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
        return SymbolFont::Wingdings;
    return SymbolFont::None;
}

char32_t symbolBullet(SymbolFont font, int byte) {
    switch (font) {
    case SymbolFont::Symbol:
        return lookUpSymbol(kSymbolBullets, byte);
    case SymbolFont::Wingdings:
        return lookUpSymbol(kWingdingsBullets, byte);
    case SymbolFont::None:
        break;
    }
    return 0;
}

char32_t symbolFontCharacter(SymbolFont font, int byte) {
    if (font == SymbolFont::None || byte < 0x20 || byte > 0xFF)
        return 0;
    if (const char32_t bullet = symbolBullet(font, byte))
        return bullet;
    if (font == SymbolFont::Wingdings)
        return 0xF000 + static_cast<char32_t>(byte);
    const QString c = characterSetCharacter(byte, 2);
    return c.isEmpty() ? 0 : c.toUcs4().value(0);
}

} // namespace rtfreader
