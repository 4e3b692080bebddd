// libFuzzer target for the RTF reader: any bytes parse to an end, with every event answered
// (so that text decoding, pictures and the style records run too).
#include "platform/Picture.h"
#include "rtf/RTFCharacterStyle.h"
#include "rtf/RTFParagraphStyle.h"
#include "rtf/RTFReader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#ifdef ORLENTA_FUZZ_PLANTED_LEAK
namespace {
// Written, then cleared: the reader made for each input is lost, as a leak of the project's is.
RTFReader* volatile planted = nullptr;
} // namespace
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Bounded input: the reader is linear, but the fuzzer's time per input is not unlimited.
    if (size > (1u << 20))
        return 0;
#ifdef ORLENTA_FUZZ_PLANTED_LEAK
    planted = new RTFReader(false);
    planted = nullptr;
#endif
    const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool applyStyles : {false, true}) {
        RTFReader reader(applyStyles);
        qsizetype characters = 0;
        reader.TextSegment = [&](const QString& t) { characters += t.size(); };
        reader.EscapedCharacter = [&](const QString& t) { characters += t.size(); };
        reader.CommandSegment = [&](const QString& c, const QString& p) { characters += c.size() + p.size(); };
        reader.AddPicture = [&](std::shared_ptr<Picture> p) {
            if (!p || p->width() <= 0 || p->height() <= 0)
                __builtin_trap();
            (void)reader.getPictureGoalWidth();
        };
        reader.NewParagraph = [&] { (void)reader.getCurrentParagraphAttributes().tabStops.size(); };
        reader.EndOfParsing = [&](RTFDocumentAttributes&) {
            (void)reader.getParagraphStyles();
            (void)reader.getCharacterStyles();
            (void)reader.dump();
        };
        reader.parse(rtf);
    }
    return 0;
}
