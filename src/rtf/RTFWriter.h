#pragma once
// Turns a document described piece by piece into RTF. The engine adds its styles, sets the
// page, then per paragraph calls newParagraph, the paragraph setters, and per run, tab or
// picture startGroup, the character setters and endGroup; getRTF builds the text once.
//
// Setters address the open group when there is one, else the current paragraph (before the
// first paragraph, the default context, whose font becomes font 0). Lengths are inches,
// sizes points, line spacing a multiple of single spacing. The output is ASCII only; every
// paragraph, the last one too, ends with "\par".
#include "platform/Color.h"
#include "platform/Text.h"
#include "rtf/RTFDictionary.h"
#include "rtf/RTFDocumentAttributes.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class RTFCharacterStyle;
class RTFContext;
class RTFParagraphStyle;
class XmlElement;

class RTFWriter {
public:
    RTFWriter();
    ~RTFWriter();
    RTFWriter(const RTFWriter&) = delete;
    RTFWriter& operator=(const RTFWriter&) = delete;

    // Appends a style to the stylesheet lists (numbered when written). Throws
    // NilObjectException for a null style.
    void addCharacterStyle(std::shared_ptr<RTFCharacterStyle> style);
    void addParagraphStyle(std::shared_ptr<RTFParagraphStyle> style);
    // The document's default paragraph style: written as "\s0", the style RTF gives every
    // paragraph without a style word, with the added paragraph styles numbered from 1 and
    // the character styles after them. Name lookups never find it; unnamed, it is written
    // "Normal". Without one, the added styles are numbered from 0. Null clears it.
    void setDefaultParagraphStyle(std::shared_ptr<RTFParagraphStyle> style);

    // Appends a tab stop (inches) to the target context.
    void addTabStop(double position, int kind = 1);
    // Closes the open run group; does nothing without one.
    void endGroup();
    // Starts a new paragraph context and closes any open group.
    void newParagraph();
    // Opens a run group on the current paragraph; a second call opens a sibling group.
    void startGroup();

    // Lookups used while getRTF writes the stylesheet and body.
    // "\csN " + the style's words for the first character style of that name; "" when none.
    QString getCharacterStyle(const QString& name) const;
    // The colour's number in the colour table, in decimal.
    QString getColorNumber(const Color& colour) const;
    // "\fN" for the font's entry in the font table.
    QString getFontNumber(const QString& name) const;
    // "\sN " + the style's words for the first paragraph style of that name; "" when none.
    QString getParagraphStyle(const QString& name) const;

    // The whole document as RTF (ASCII).
    QString getRTF();

    void setAfterSpace(double inches);
    // An RTFUtilities::RTFAlignment value: 0 left, 1 centre, 2 right, 3 justified.
    void setAlignment(int alignment);
    void setBackgroundColor(const Color& colour);
    void setBeforeSpace(double inches);
    void setBold();
    void setCharacterStyle(const QString& name);
    // Margins in inches, in this argument order.
    void setDocumentMargins(double left, double right, double top, double bottom);
    void setFirstIndent(double inches);
    void setFont(const QString& name);
    void setFontSize(int points);
    void setForegroundColor(const Color& colour);
    void setItalic();
    void setLeftMargin(double inches);
    void setLineSpacing(double multiple);
    void setPageBreak();
    // Page width and height in inches.
    void setPageSize(double width, double height);
    void setParagraphBackgroundColor(const Color& colour);
    void setParagraphStyle(const QString& name);
    // A complete RTF picture group (RTFUtilities::convertPNG), written unchanged.
    void setPicture(const QString& pictData);
    // The picture's shown width and height in inches, written as its goal size (twips).
    void setPictureGoalSize(double width, double height);
    void setPlain();
    void setRightMargin(double inches);
    void setStrikeThrough();
    // Script level -1 with the size (points, before the script reduction).
    void setSubscript(int points);
    // Script level 1 with the size (points, before the script reduction).
    void setSuperscript(int points);
    // Plain text; escaped here. Replaces any earlier text of the target.
    void setText(const Text& text);
    // What RTF has no words for, in the engine's own destination: element is the item's XML
    // element with just those attributes (nothing is written for an element without any).
    void setEngineData(const XmlElement& element);
    // The document's own data that RTF has no words for (its "version" element), written with
    // the styles' engine data.
    void setEngineDocument(std::shared_ptr<const XmlElement> element);
    void setUnderline();
    // The target states the character attributes it lacks, as a run group does.
    void setWholeLook();

private:
    void findColors();
    void findFontNames();
    RTFContext& getContext();
    void writeProlog();
    void writeFontTable();
    void writeColorTable();
    void writeStylesheet();
    void writeParagraphStyle(const RTFParagraphStyle& style);
    void writeCharacterStyle(const RTFCharacterStyle& style);
    // The document's engine data and the engine's own forms of the styles that have one, with
    // their numbers, in the engine's destination after the stylesheet.
    void writeEngineDocument();
    void writeInfogroup();
    void writePreliminaries();
    void writeContent();

    std::vector<std::shared_ptr<RTFCharacterStyle>> characterStyles;
    RTFDictionary colorList;  // colorToString key -> number text
    std::vector<std::shared_ptr<RTFContext>> contextList;
    std::shared_ptr<RTFContext> currentContext;
    std::shared_ptr<RTFContext> defaultContext;
    std::shared_ptr<const XmlElement> engineDocument;
    std::shared_ptr<RTFParagraphStyle> defaultParagraphStyle;
    RTFDocumentAttributes docAttributes;
    RTFDictionary fontList;  // font name -> "\fN"
    std::vector<std::shared_ptr<RTFParagraphStyle>> paragraphStyles;
    QStringList rtfData;
    std::shared_ptr<RTFContext> subcontext;
};
