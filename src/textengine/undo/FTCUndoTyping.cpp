#include "textengine/undo/FTCUndoTyping.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

FTCUndoTyping::FTCUndoTyping(FTCUndoManager* manager, const FTInsertionOffset& position)
    : FTCUndoBase(manager, QStringLiteral("Typing")) {
    contents.emplace_back(position, false);
}

FTCUndoTyping::~FTCUndoTyping() { contents.clear(); }

void FTCUndoTyping::addKey(const FTInsertionOffset& position, const QString& key) {
    if (!keyed) {
        keyed = true;
        if (const std::shared_ptr<FTParagraph> p = document().getParagraph(position.paragraph))
            paragraphBefore.emplace(*p, position.paragraph);
    }
    if (key == QLatin1String("\r")) {
        completeLastItem();
        contents.emplace_back(position, true);
        contents.back().setEndPosition(position);
        return;
    }
    if (contents.empty() || contents.back().isReturn)
        contents.emplace_back(position, false);
    // A key of several characters (composed text) ends at its last character.
    FTInsertionOffset last = position;
    const int length = static_cast<int>(key.toUcs4().size());
    if (length > 1)
        last.offset += length - 1;
    contents.back().setEndPosition(last);
}

bool FTCUndoTyping::dropUnreachedStretch() {
    if (contents.empty() || contents.back().isReturn)
        return true;
    if (contents.back().hasEndPoint())
        return false;
    contents.pop_back();
    return true;
}

void FTCUndoTyping::completeLastItem() {
    if (dropUnreachedStretch())
        return;
    FTCUndoContentItem& item = contents.back();
    FTDocument& d = document();
    const FTInsertionOffset start = rebind(item.startOffset);
    const FTInsertionOffset end = rebind(*item.endOffset);
    const std::optional<FTInsertionOffset> after = end.operator_add(1);
    item.setContent(d.getXML(start, after ? *after : end));
}

// The text is read when the step is undone, when the document holds it as typed again. It
// cannot be read when the next step is pushed: that step has changed it by then (a format over
// the word just typed, a paste over everything selected).
void FTCUndoTyping::finish() { dropUnreachedStretch(); }

bool FTCUndoTyping::isUndoable() const {
    if (contents.empty())
        return false;
    if (contents.size() >= 2)
        return true;
    return contents.front().isReturn || contents.front().hasContent();
}

void FTCUndoTyping::undo() {
    completeLastItem();
    if (contents.empty())
        return;
    const int count = static_cast<int>(contents.size());
    int leading = 0;
    while (leading < count && contents[static_cast<size_t>(leading)].isReturn)
        ++leading;
    int trailing = 0;
    if (leading < count) {
        while (trailing < count && contents[static_cast<size_t>(count - 1 - trailing)].isReturn)
            ++trailing;
    }
    FTDocument& d = document();
    d.deselectAll();
    if (leading + trailing < count) {
        const FTCUndoContentItem& first = contents[static_cast<size_t>(leading)];
        const FTCUndoContentItem& last = contents[static_cast<size_t>(count - 1 - trailing)];
        const FTInsertionOffset end = rebind(required(last.endOffset));
        const std::optional<FTInsertionOffset> after = end.operator_add(1);
        d.deleteSegment(rebind(first.startOffset), after ? *after : end);
    }
    const FTInsertionOffset origin = contents.front().startOffset;
    for (int i = 0; i < leading + trailing; ++i)
        d.combineParagraphs(origin.paragraph);
    if (const std::shared_ptr<FTParagraph> p = d.getParagraph(origin.paragraph)) {
        // Removing the keys and joining the lines they broke gives back the text, not always
        // the empty runs beside a tab or in an empty line.
        if (paragraphBefore)
            paragraphBefore->restore(*p);
        d.setInsertionPoint(p.get(), origin.offset, false);
    }
}

void FTCUndoTyping::redo() {
    if (contents.empty())
        return;
    placeCaret(contents.front().startOffset);
    for (size_t i = 0; i < contents.size(); ++i)
        redoItem(i);
}

void FTCUndoTyping::redoItem(size_t index) {
    const FTCUndoContentItem& item = contents[index];
    FTDocument& d = document();
    if (item.isReturn)
        d.insertString(QStringLiteral("\r"), nullptr);
    else
        d.insertXmlString(item.getContent(), true, false);
}
