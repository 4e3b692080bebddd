#pragma once
// A document of paragraphs with the lengths 5, 0 and 3 ("abcde", "", "xyz") for position
// arithmetic, and a wrapped paragraph "abcdef ghijkl mnop" laid out as "abcdef " | "ghijkl "
// | "mnop" (12 pixels a character, 108 pixels wide) for line-based caret moves.
#include "../paragraph/LayoutFixture.h"

#include "textengine/document/FTInsertionOffset.h"
#include "textengine/document/FTInsertionPoint.h"

#include <string>

class PositionFixture : public LayoutFixture {
protected:
    void fiveZeroThree() {
        paragraph({run("abcde")});
        paragraph({run("")});
        paragraph({run("xyz")});
    }

    std::shared_ptr<FTParagraph> wrapped() {
        auto p = paragraph({run("abcdef ghijkl mnop")});
        p->setRightMargin(1.0);
        p->composeLines(0);
        return p;
    }

    FTInsertionOffset at(int paragraphIndex, int offset, bool bias = false) {
        return FTInsertionOffset(&doc(), paragraphIndex, offset, bias);
    }

    FTInsertionPoint& caret() { return *doc().getInsertionPoint(); }

    static std::string show(const FTInsertionOffset& p) { return p.dump().toStdString(); }
    static std::string show(const std::optional<FTInsertionOffset>& p) { return p ? show(*p) : "nil"; }
};
