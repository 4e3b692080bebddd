#pragma once
// One stretch of a typing item: ordinary keys typed one after another inside one paragraph,
// or a single paragraph break (a return stretch, whose content stays empty).
#include "textengine/document/FTInsertionOffset.h"

#include <QString>

#include <optional>

class FTCUndoContentItem {
public:
    FTCUndoContentItem(const FTInsertionOffset& position, bool isReturn);

    QString getContent() const { return content; }
    // True once a key or a content was recorded.
    bool hasContent() const { return hasTyping; }
    bool hasEndPoint() const { return endOffset.has_value(); }
    void setContent(const QString& text);
    void setEndPosition(const FTInsertionOffset& position);

    // Engine XML of the stretch's text, taken when the stretch is completed.
    QString content;
    // Where the stretch's latest key was typed (the caret before it went in).
    std::optional<FTInsertionOffset> endOffset;
    bool hasTyping = false;
    bool isReturn = false;
    FTInsertionOffset startOffset;
};
