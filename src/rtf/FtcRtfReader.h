#pragma once
// The RTF reader that fills a document: text runs, tabs and pictures gathered per paragraph
// and inserted at the document's caret at each paragraph end, the paragraph split behind
// them, the RTF paragraph attributes applied in inches; at the end the stylesheet's styles
// are registered, the page setup is taken over when asked, and the control recomposes once.
//
// One reader serves one parse. The caret of the document must lie in a paragraph when the
// reader is made; the caret moves with the import and ends behind the last inserted item.
#include "platform/Text.h"
#include "rtf/RTFReader.h"

#include <map>
#include <memory>
#include <vector>

class FTCharacterStyle;
class FTDocument;
class FTObject;
class FTParagraph;
class FTParagraphStyle;
class FTStyleRun;
class FormattedText;
class QString;
class XmlElement;

class FtcRtfReader : public RTFReader {
public:
    // doc: the document filled (it outlives the reader). useDocumentAttributes: the end of
    // parsing sets the document's margins and page size from the RTF. applyStyles as for
    // RTFReader. Throws NilObjectException for a null document or a caret in no paragraph.
    FtcRtfReader(FTDocument* doc, bool useDocumentAttributes, bool applyStyles);
    ~FtcRtfReader() override;

    // More tab stops than any page can use; a paragraph's further "\tx" words are dropped so
    // that hostile RTF cannot make the stop insertion quadratic.
    static constexpr int kMaxTabStops = 1000;

private:
    // Runs of text in the current character state, cut at tab characters with a tab item
    // between the pieces, appended to the pending items.
    void addString(const QString& text);
    // At "\par" (isLast false) and, with items pending, at the end (isLast true).
    void createNewParagraph(bool isLast);
    // Gives the pending runs their characters, all read from one text.
    void shareRunTexts();
    // Characters the pending items take: a run its length, a tab or picture 1.
    int getInsertionLength() const;
    void updateParagraphAttributes();
    // The paragraph attributes of the reader's state into the current paragraph.
    void setParagraphAttributes();
    // An empty paragraph takes the character state in force at its paragraph end.
    void updateStyleAttributes();
    void handleAddPicture(const std::shared_ptr<Picture>& picture);
    void handleEndOfParsing(RTFDocumentAttributes& attributes);
    // The engine's own data of the document: its strings and default style (on a whole load),
    // the paragraph and the character styles.
    void addEngineDocument(XmlElement& own);
    // The id of the paragraph style that "\sN" names; 0 (the default style) for none.
    int paragraphStyleId(int number);
    // An insertion's own styles never change the document's: a character style whose id the
    // document gives another style, and a paragraph style whose id it gives another name,
    // take new ids; a paragraph style whose name it has is its own. Worked out once, before
    // anything is added.
    void mapEngineStyles();
    // The id in the document of the engine's character style id.
    int characterStyleId(int id);
    // The same for another program's style sheet, whose styles come by their RTF numbers:
    // worked out once, before anything is added. A style the document has already (a
    // paragraph style of its name, a character style of its name and look) is the
    // document's; the others go in at the end, under new ids where theirs are taken.
    void mapForeignStyles();
    // The id in the document of the character style that "\csN" names in an insertion of
    // another program's RTF; 0 for a number its style sheet does not hold.
    int foreignCharacterStyleId(int number);
    // An id that no paragraph or character style of the document has.
    int freeStyleId() const;

    FormattedText* control = nullptr;
    std::shared_ptr<FTParagraph> currentParagraph;
    // Back-reference; the document outlives the reader.
    FTDocument* doc = nullptr;
    bool firstParagraph = true;
    std::vector<std::shared_ptr<FTObject>> items;
    // The characters of the pending runs that take them at the paragraph's end (the runs
    // are held in items), in order.
    struct PendingText {
        FTStyleRun* run = nullptr;
        size_t from = 0;
        size_t count = 0;
    };
    std::vector<PendingText> pendingTexts;
    Text runTexts;
    bool useDocumentAttributes = false;
    // RTF numbers to the ids of the engine's own paragraph styles, read at the first need.
    std::map<int, int> paragraphIds;
    bool paragraphIdsRead = false;
    // Engine ids to the ids they take in the document, for an insertion.
    std::map<int, int> characterIds, paragraphStyleIds;
    bool stylesMapped = false;
    // Another program's RTF numbers to the ids their styles take in the document, and the
    // styles to add, for an insertion.
    std::map<int, int> foreignCharacterIds, foreignParagraphIds;
    std::vector<std::shared_ptr<FTCharacterStyle>> foreignCharacterStyles;
    std::vector<std::shared_ptr<FTParagraphStyle>> foreignParagraphStyles;
    bool foreignStylesMapped = false;
};
