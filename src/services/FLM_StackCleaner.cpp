/*
 * Decodes the runtime's compact symbol strings into declaration-like text. CleanStack passes each
 * frame to CleanMangledFunction, which splits it at the percent signs into name, result codes and
 * parameter codes, and runs both code strings through ParseParams. Marker characters in the name
 * then decide how parameters are worded and whether the line reads Sub, Function or Event. An
 * empty string is the signal for a dropped frame, and no state is kept between calls.
 */
#include "services/FLM_StackCleaner.h"

#include <exception>
#include <utility>
#include <vector>

namespace FLM_StackCleaner {

namespace {

// The numeric value of a code character: its digit, 0 for anything else.
int digitValue(QChar c) {
    // isDigit also accepts the digits of other scripts, whose code minus '0' would be a large
    // number; the test against 128 keeps the result within 0 to 9.
    return c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0;
}

// Compares the whole symbol, case included. Entries with two percent signs need this list because
// they would otherwise parse: "Runtime._RuntimeRun%%" would come out as "Sub
// Runtime._RuntimeRun()".
bool isStartUpFrame(const QString& symbol) {
    static const QStringList startUp = {
        QStringLiteral("% main"),
        QStringLiteral("_Main"),
        QStringLiteral("_NewAppInstance"),
        QStringLiteral("Runtime._RuntimeRegisterAppObject%%o<Application>"),
        QStringLiteral("Runtime._RuntimeRun%%"),
    };
    return startUp.contains(symbol);
}

} // namespace

QStringList CleanStack(const QStringList& frames) {
    QStringList lines;
    for (const QString& frame : frames) {
        const QString line = CleanMangledFunction(frame);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

QStringList ParseParams(const QString& codes) {
    // Ready reads a type letter and the other states read what belongs to it. Unknown letters in
    // Ready are skipped, and a code cut off by the end of the string adds nothing.
    enum class State { Ready, Integer, Unsigned, Object, Float, Array };
    QStringList result;
    // Array and byref markers come before their element, so what is stored is the index that
    // element will get; the text is added after the loop, when the element exists. "&A2s" stores
    // index 0 in both lists and ends as "byref string(,)".
    std::vector<std::pair<qsizetype, int>> arrays; // element position, dimension count
    std::vector<qsizetype> byrefs;
    QString className;
    State state = State::Ready;
    for (const QChar c : codes) {
        switch (state) {
        case State::Ready:
            switch (c.unicode()) {
            case 'i':
                state = State::Integer;
                break;
            case 'u':
                state = State::Unsigned;
                break;
            case 'o':
                state = State::Object;
                break;
            case 'f':
                state = State::Float;
                break;
            case 'A':
                state = State::Array;
                break;
            case 'b':
                result << QStringLiteral("boolean");
                break;
            case 's':
                result << QStringLiteral("string");
                break;
            case 'c':
                result << QStringLiteral("color");
                break;
            case '&':
                byrefs.push_back(result.size());
                break;
            default:
                break;
            }
            break;
        case State::Object:
            if (c == QLatin1Char('>')) {
                result << className;
                className.clear();
                state = State::Ready;
            } else if (c != QLatin1Char('<')) {
                className += c;
            }
            break;
        case State::Integer:
            // The digit counts bytes: "i4" gives int32 and "i8" gives int64.
            result << QStringLiteral("int%1").arg(8 * digitValue(c));
            state = State::Ready;
            break;
        case State::Unsigned:
            result << QStringLiteral("uint%1").arg(8 * digitValue(c));
            state = State::Ready;
            break;
        case State::Float:
            if (c == QLatin1Char('4'))
                result << QStringLiteral("single");
            else if (c == QLatin1Char('8'))
                result << QStringLiteral("double");
            state = State::Ready;
            break;
        case State::Array:
            arrays.emplace_back(result.size(), digitValue(c));
            state = State::Ready;
            break;
        }
    }
    // A remembered position without an element (a trailing "A" or "&") is passed over.
    for (const auto& [at, dimensions] : arrays) {
        // One comma fewer than there are dimensions: 1 gives "()", 3 gives "(,,)", and 0 is
        // treated like 1.
        if (at < result.size())
            result[at] +=
                QLatin1Char('(') + QString(std::max(0, dimensions - 1), QLatin1Char(',')) + QLatin1Char(')');
    }
    for (qsizetype at : byrefs) {
        if (at < result.size())
            result[at].prepend(QStringLiteral("byref "));
    }
    return result;
}

QString CleanMangledFunction(const QString& symbol) {
    try {
        if (isStartUpFrame(symbol))
            return QString();
        const QStringList parts = symbol.split(QLatin1Char('%'));
        if (parts.size() < 3)
            return QString();
        QString name = parts[0];
        QString result;
        if (!parts[1].isEmpty()) {
            const QStringList types = ParseParams(parts[1]);
            // No entry leaves result empty, which later selects Sub and omits the "as" part.
            if (!types.isEmpty())
                result = types.last();
        }
        QStringList params = ParseParams(parts[2]);

        // A leading parameter whose class equals the part before the dot is the method's own
        // object and is dropped: "RTFUtilities.convertPNG%s%o<RTFUtilities>o<Picture>" keeps just
        // Picture. With "$" in the name the first parameter stays and is marked instead.
        if (!name.contains(QLatin1Char('$'))) {
            const qsizetype dot = name.indexOf(QLatin1Char('.'));
            const QString owner = dot < 0 ? name : name.left(dot);
            if (!params.isEmpty() && params.first() == owner)
                params.removeFirst();
        } else {
            if (!params.isEmpty())
                params.first().prepend(QStringLiteral("extends "));
            name.remove(QLatin1Char('$'));
        }
        // Each marker is removed from name once used, so the finished line shows the plain name.
        // The emptiness checks are needed because first() and last() require an element.
        if (name.contains(QLatin1Char('='))) {
            if (!params.isEmpty())
                params.last().prepend(QStringLiteral("assigns "));
            name.remove(QLatin1Char('='));
        }
        if (name.contains(QLatin1Char('*'))) {
            if (!params.isEmpty())
                params.last().prepend(QStringLiteral("paramarray "));
            name.remove(QLatin1Char('*'));
        }
        QString kind;
        if (name.contains(QLatin1Char('#'))) {
            kind = QStringLiteral("Event");
            name.remove(QLatin1Char('#'));
        } else {
            kind = result.isEmpty() ? QStringLiteral("Sub") : QStringLiteral("Function");
        }
        QString line = kind + QLatin1Char(' ') + name;
        line += params.isEmpty()
                    ? QStringLiteral("()")
                    : QStringLiteral("( ") + params.join(QStringLiteral(", ")) + QStringLiteral(" )");
        if (!result.isEmpty())
            line += QStringLiteral(" as ") + result;
        return line;
    } catch (const std::exception&) {
        // Out of memory while reporting: the frame is dropped rather than the report.
        return QString();
    }
}

} // namespace FLM_StackCleaner
