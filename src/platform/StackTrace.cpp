/*
 * Collects the return addresses of the current call chain, has the C library describe each as
 * text, and shortens every text to one line. captureStack passes each frame's text to frameLine,
 * which hands a symbol name to demangle or falls back to the module.
 */
#include "platform/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

QString demangle(const char* name) {
    if (!name || !*name)
        return QString();
    int status = 0;
    // The demangler allocates its result with malloc, hence free. A non-zero status, as for
    // "main", returns the name unchanged.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? QString::fromLocal8Bit(readable.get()) : QString::fromLocal8Bit(name);
}

namespace {

// backtrace_symbols gives "module(symbol+0x12) [0xaddress]", "module(+0x12) [...]" or
// "module [...]".
QString frameLine(const char* text) {
    const char* open = std::strchr(text, '(');
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    const char* close = open ? std::strchr(open, ')') : nullptr;
    const char* slash = std::strrchr(text, '/');
    // Only a slash before the parenthesis ends the directory part.
    const char* moduleStart = slash && (!open || slash < open) ? slash + 1 : text;
    const QString module =
        QString::fromLocal8Bit(moduleStart, open ? open - moduleStart : qsizetype(std::strlen(moduleStart)));
    // In "libx.so(+0x12)" the plus directly follows the parenthesis: no symbol, so the line
    // becomes "libx.so+0x12".
    if (open && plus && close && plus > open + 1) {
        const std::string symbol(open + 1, plus);
        return demangle(symbol.c_str());
    }
    if (open && plus && close)
        return module + QString::fromLocal8Bit(plus, close - plus);
    const char* bracket = std::strchr(text, '[');
    return bracket ? module.trimmed() + QLatin1Char(' ') + QString::fromLocal8Bit(bracket) : module.trimmed();
}

} // namespace

QStringList captureStack(int skip) {
    QStringList lines;
    try {
        void* frames[128];
        const int count = backtrace(frames, 128);
        // One block holds the array and its strings, so a single free releases everything.
        std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
        if (!symbols)
            return lines;
        // Frame 0 is this function.
        for (int i = 1 + std::max(0, skip); i < count; ++i)
            lines << frameLine(symbols.get()[i]);
    } catch (const std::exception&) {
        // Out of memory: whatever was gathered so far.
    }
    return lines;
}
