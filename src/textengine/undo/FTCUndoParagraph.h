#pragma once
// A change of paragraph formatting: the engine XML of the whole paragraphs it touched, before
// and after. Built before the change; setNewContent completes it after.
#include "textengine/undo/FTCUndoBase.h"

class FTParagraph;

class FTCUndoParagraph : public FTCUndoBase {
public:
    // Widens start..end to whole paragraphs and reads their XML now.
    FTCUndoParagraph(FTCUndoManager* manager, const QString& name, const FTInsertionOffset& start,
                     const FTInsertionOffset& end);
    // The paragraphs' XML after the change.
    virtual void setNewContent();
    bool hasNewContent() const { return newContentSet; }
    // Without the after-state redo changes nothing (it would delete the paragraphs).
    void redo() override;
    void undo() override;

    QString newContent;
    QString originalContent;

private:
    void changeContent(const QString& text, const std::shared_ptr<FTParagraph>& settings);
    // An empty range's XML holds no paragraph: a lone empty paragraph keeps copies of its
    // settings instead.
    bool emptyRange() const;
    std::shared_ptr<FTParagraph> copyOfEmptyParagraph() const;

    bool newContentSet = false;
    std::shared_ptr<FTParagraph> originalSettings;
    std::shared_ptr<FTParagraph> newSettings;
};
