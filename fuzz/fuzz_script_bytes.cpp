// A script file's bytes as the program opens them (setXMLData, which streams UTF-8 from the
// bytes): where the bytes are UTF-8 the text path must give the same document, and what the
// engine writes must open again and save as the same bytes. Errors are expected; a
// disagreement, a save that does not reopen as itself, crashes and sanitizer reports are the
// faults.
#include "FuzzSupport.h"

#include "platform/RuntimeException.h"
#include "platform/XmlDocument.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// The document's XML after loading through load, or nothing when the load failed.
template <class Load> std::optional<QString> loaded(Load load) {
    FormattedText control;
    try {
        load(*control.getDoc());
    } catch (const RuntimeException&) {
        return std::nullopt;
    }
    return control.getDoc()->getXML();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> fromBytes = loaded([&bytes](FTDocument& doc) { doc.setXMLData(bytes); });
    if (readsAsUtf8Xml(bytes)) {
        const bool bom = bytes.startsWith("\xEF\xBB\xBF");
        const QString text = QString::fromUtf8(bytes.constData() + (bom ? 3 : 0), bytes.size() - (bom ? 3 : 0));
        const std::optional<QString> fromText = loaded([&text](FTDocument& doc) { doc.setXML(text); });
        if (fromBytes != fromText)
            std::abort();
    }
    if (!fromBytes)
        return 0;
    // A save opens again, and saving that changes nothing.
    const QByteArray saved = fromBytes->toUtf8();
    const std::optional<QString> again = loaded([&saved](FTDocument& doc) { doc.setXMLData(saved); });
    if (!again || *again != *fromBytes)
        std::abort();
    return 0;
}
