#pragma once
// A control whose paragraphs use the paragraph style "Body" (bold), so that a run made in
// the paragraph style (":B") can be told from one with default attributes; and a small
// notation for item lists, used both to build paragraphs and to print them:
//   "ab:BI | TAB | PIC | :S | \"\""
// A run is its text, then ':' and its flags (B bold, I italic, U underline, K strike-through,
// M misspelled, S saved); an empty run without flags is "". TAB and PIC are a tab and a
// picture, with U and K flags for their decoration.
#include "platform/Picture.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <gtest/gtest.h>

#include <QString>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

class ParagraphFixture : public ::testing::Test {
public:
    void SetUp() override {
        FTUtilities::initialize();
        control.setDefaultFont(QStringLiteral("Arial"));
        control.setDefaultFontSize(12);
        body = std::make_shared<FTParagraphStyle>(&control, QStringLiteral("Body"));
        body->setBold(true);
        doc().addParagraphStyle(body);
    }

    FTDocument& doc() { return *control.getDoc(); }

    // A new paragraph in "Body"; appended to the document's list unless detached.
    std::shared_ptr<FTParagraph> newParagraph(bool inDocument = true) {
        auto p = std::make_shared<FTParagraph>(&control, inDocument ? doc().getParagraphCount() : -1,
                                               body->getId());
        if (inDocument)
            doc().paragraphs.push_back(p);
        return p;
    }

    // A paragraph holding exactly the items of notation (an empty notation: no items at all).
    std::shared_ptr<FTParagraph> make(const std::string& notation, bool inDocument = true) {
        auto p = newParagraph(inDocument);
        p->clearItems(-1);
        for (const auto& item : items(notation))
            p->addObjectFast(item);
        p->length = -1;
        p->updatePositions(true);
        return p;
    }

    // The items of notation, newly made.
    std::vector<std::shared_ptr<FTObject>> items(const std::string& notation) {
        std::vector<std::shared_ptr<FTObject>> out;
        std::stringstream in(notation);
        std::string token;
        while (std::getline(in, token, '|')) {
            token = trim(token);
            if (token.empty())
                continue;
            const auto colon = token.find(':');
            std::string name = token.substr(0, colon);
            const std::string flags = colon == std::string::npos ? "" : token.substr(colon + 1);
            std::shared_ptr<FTObject> item;
            if (name == "TAB")
                item = std::make_shared<FTTab>(&control, true);
            else if (name == "PIC")
                item = picture();
            else
                item = run(name == "\"\"" ? "" : name, flags);
            if (flags.find('U') != std::string::npos)
                item->changeStyle(3, true);
            if (flags.find('K') != std::string::npos)
                item->changeStyle(4, true);
            out.push_back(item);
        }
        return out;
    }

    std::shared_ptr<FTStyleRun> run(const std::string& text, const std::string& flags = "") {
        auto r = std::make_shared<FTStyleRun>(&control, toText(QString::fromStdString(text)), true, -1);
        r->bold = flags.find('B') != std::string::npos;
        r->italic = flags.find('I') != std::string::npos;
        r->underline = flags.find('U') != std::string::npos;
        r->strikeThrough = flags.find('K') != std::string::npos;
        r->misspelled = flags.find('M') != std::string::npos;
        r->setSaveState(flags.find('S') != std::string::npos);
        return r;
    }

    std::shared_ptr<FTPicture> picture(int width = 20, int height = 10) {
        return std::make_shared<FTPicture>(&control, std::make_shared<Picture>(width, height), true, false);
    }

    static std::string describe(const FTObject& item) {
        std::string flags;
        std::string name;
        if (const auto* r = dynamic_cast<const FTStyleRun*>(&item)) {
            name = toQString(r->getText(false)).toStdString();
            if (r->bold)
                flags += 'B';
            if (r->italic)
                flags += 'I';
            if (r->underline)
                flags += 'U';
            if (r->strikeThrough)
                flags += 'K';
            if (r->misspelled)
                flags += 'M';
            if (r->isSaved())
                flags += 'S';
            if (name.empty() && flags.empty())
                return "\"\"";
        } else {
            name = dynamic_cast<const FTTab*>(&item) ? "TAB" : dynamic_cast<const FTPicture*>(&item) ? "PIC" : "OBJ";
            if (item.underline)
                flags += 'U';
            if (item.strikeThrough)
                flags += 'K';
        }
        return flags.empty() ? name : name + ":" + flags;
    }

    template <typename List> static std::string describeList(const List& list) {
        std::string out;
        for (const auto& item : list)
            out += (out.empty() ? "" : " | ") + describe(*item);
        return out;
    }

    static std::string describe(const std::vector<std::shared_ptr<FTObject>>& list) { return describeList(list); }
    static std::string describe(const FTParagraph& p) { return describeList(p.items); }

    // "start..end" of every item, e.g. "1..2 3..2 3..3".
    static std::string positions(const FTParagraph& p) {
        std::string out;
        for (const auto& item : p.items)
            out += (out.empty() ? "" : " ") + std::to_string(item->getStartPosition()) + ".." +
                   std::to_string(item->getEndPosition());
        return out;
    }

    // Selection "start..end" of every item ("-" for none, "e" for the empty-selection mark).
    static std::string selections(const FTParagraph& p) {
        std::string out;
        for (const auto& item : p.items) {
            int s, e;
            item->getSelection(s, e);
            std::string one = !item->isSelected() ? "-" : e < 0 ? "e" : std::to_string(s) + ".." + std::to_string(e);
            out += (out.empty() ? "" : " ") + one;
        }
        return out;
    }

    static std::string text(const FTParagraph& p, bool withPictures = false) {
        return toQString(p.getText(withPictures)).toStdString();
    }

    static std::string trim(const std::string& s) {
        const auto b = s.find_first_not_of(' ');
        if (b == std::string::npos)
            return "";
        return s.substr(b, s.find_last_not_of(' ') - b + 1);
    }

    FormattedText control;
    std::shared_ptr<FTParagraphStyle> body;
};
