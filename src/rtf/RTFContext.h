#pragma once
// The formatting the RTF writer gathers for one paragraph (a paragraph context) or one run,
// tab or picture inside it (a sub-context). Nothing is written until getRTF.
//
// A sub-context (a run group) states its whole character formatting, the attributes it does
// not have included ("\b0", "\ulnone", black...): a paragraph style's words stay in force
// inside the groups, and readers keep some of them even after "\plain".
#include "platform/Color.h"
#include "rtf/RTFUtilities.h"

#include <QString>
#include <memory>
#include <vector>

class RTFDictionary;
class RTFWriter;

class RTFContext {
public:
    double afterSpace = 0;  // inches
    // Values outside Left..Justified write no alignment word.
    RTFUtilities::RTFAlignment alignment = RTFUtilities::RTFAlignment::NoAlignment;
    Color backgroundColor;  // counts only while useBackgroundColor holds
    double beforeSpace = 0;  // inches
    bool bold = false;
    QString characterStyleName;
    double firstIndent = 0;  // inches, relative to the left indent; may be negative
    QString font;
    int fontSize = 0;  // points; 0 or less: not set
    Color foregroundColor;  // counts only while useForegroundColor holds
    bool italic = false;
    double leftMargin = 0;   // inches
    double lineSpacing = 0;  // multiple of single spacing; 0 or less: not set
    bool pageBreak = false;
    Color paragraphBackgroundColor;  // counts only while useParagraphBackgroundColor holds
    QString paragraphStyleName;
    // A complete picture group; written in place of the text.
    QString pictData;
    // The picture's shown size in inches, written into pictData's group as "\picwgoal" and
    // "\pichgoal"; 0 or less: not given.
    double pictureGoalHeight = 0;
    double pictureGoalWidth = 0;
    // Copied and compared, but writes no control word.
    bool plain = false;
    double rightMargin = 0;  // inches
    bool strikeThrough = false;
    std::vector<double> tabstops;  // inches, in the order added
    std::vector<int> tabKinds;  // the stops' types: 2 centre, 3 right, 4 decimal, others left
    // The engine's own data of the run, tab or picture (see RTFWriter::setEngineData), as
    // the destination's content; written before the text or picture.
    QString engineData;
    // Already escaped for RTF.
    QString text;
    bool underline = false;
    bool useBackgroundColor = false;
    bool useForegroundColor = false;
    bool useParagraphBackgroundColor = false;
    // The context states the character attributes it does not have too, as a run group does
    // (an empty paragraph's mark, which carries the look of its line).
    bool wholeLook = false;

    RTFContext() = default;

    // Appends a tab stop (inches); neither sorted nor merged.
    void addTabStop(double position, int kind = 1);
    // Copies the attribute set (not indents, line spacing, script level, tab stops, text,
    // picture or sub-contexts) from other. Throws NilObjectException when other is null.
    void copyAttributes(const RTFContext* other);
    // A debugging description of the set flags and main values.
    QString dump() const;
    // Enters the colours in use here and in the sub-contexts (colorToString keys).
    void findColors(RTFDictionary& colours) const;
    // Enters the font name (when not empty) of this context and its sub-contexts.
    void findFontNames(RTFDictionary& fonts) const;
    // The RTF of this context and its sub-contexts; valid once the writer has built its
    // font and colour tables. A context at its starting values gives "".
    QString getRTF(const RTFWriter& writer) const;
    // A new sub-context at the starting values, appended to this context's groups.
    std::shared_ptr<RTFContext> newSubcontext();
    // 0 when the contexts count as equal (two one-character texts of which one is a tab,
    // or an equal attribute set), else -1. Throws NilObjectException when other is null.
    int Operator_Compare(const RTFContext* other) const;
    // Script level -1 and the font size (points) in one step.
    void setSubscript(int size);
    // Script level 1 and the font size (points) in one step.
    void setSuperscript(int size);

    friend bool operator==(const RTFContext& a, const RTFContext& b) { return a.Operator_Compare(&b) == 0; }

private:
    std::vector<std::shared_ptr<RTFContext>> contextList;
    bool group = false;  // made by newSubcontext: writes the words of attributes that are off
    int scriptLevel = 0;  // negative subscript, positive superscript
};
