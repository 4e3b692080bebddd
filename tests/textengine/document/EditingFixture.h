#pragma once
// Documents built from a list of paragraph texts ("" an empty paragraph, "@" a picture,
// "\t" a tab item), laid out in the fixed 12-pixel font, with readable dumps of the text,
// the selection and the caret, and key steps that lay out again as the control's update
// would between two keys.
#include "PositionFixture.h"

#include <string>
#include <vector>

class EditingFixture : public PositionFixture {
protected:
    // Appends one paragraph per text; a tab or '@' in a text becomes a tab item or picture.
    void build(const std::vector<std::string>& texts) {
        for (const auto& text : texts) {
            std::vector<std::shared_ptr<FTObject>> items;
            std::string pending;
            auto flush = [&] {
                if (!pending.empty())
                    items.push_back(run(pending));
                pending.clear();
            };
            for (char c : text) {
                if (c == '\t' || c == '@') {
                    flush();
                    items.push_back(c == '\t' ? std::shared_ptr<FTObject>(tab()) : picture(12, 12));
                } else {
                    pending += c;
                }
            }
            flush();
            if (items.empty())
                items.push_back(run(""));
            paragraph(items);
        }
        layout();
    }

    // Breaks every dirty paragraph into lines again.
    void layout() {
        for (const auto& p : doc().paragraphs)
            p->composeLines(0);
    }

    // Paragraph texts joined by '|' ('@' for a picture, "\t" for a tab), a '^' before a
    // paragraph that opens a page.
    std::string text() {
        std::string out;
        for (size_t i = 0; i < doc().paragraphs.size(); ++i) {
            const auto& p = doc().paragraphs[i];
            if (i > 0)
                out += '|';
            if (p->getPageBreak())
                out += '^';
            for (char32_t c : p->getText(true))
                out += c == 0 ? std::string("@") : c == U'\t' ? std::string("\\t") : std::string(1, char(c));
        }
        return out;
    }

    std::string selection() {
        if (!doc().isSelected(false))
            return "none";
        FTInsertionOffset s;
        FTInsertionOffset e;
        doc().getSelectionRange(s, e);
        return show(s) + "-" + show(e);
    }

    std::string where() { return show(doc().getInsertionOffset()); }

    // Shift+arrow keys: L R (character), U D (line).
    void keys(const std::string& sequence) {
        for (char k : sequence) {
            layout();
            switch (k) {
            case 'L': doc().addToSelection(-1); break;
            case 'R': doc().addToSelection(1); break;
            case 'U': doc().addToSelectionByLine(-1); break;
            case 'D': doc().addToSelectionByLine(1); break;
            default: ADD_FAILURE() << "unknown key " << k;
            }
        }
        layout();
    }

    // The caret at a place with its column computed, nothing selected, anchor none.
    void caretAt(int paragraphIndex, int offset, bool bias = false) {
        layout();
        doc().setInsertionPoint(at(paragraphIndex, offset, bias), true);
        doc().anchor = FTDocument::AnchorNone;
    }
};
