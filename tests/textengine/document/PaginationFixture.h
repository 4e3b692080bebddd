#pragma once
// Documents whose lines have exact pixel heights: every line is one picture 170 pixels wide,
// too wide to share the 180-pixel text width, so a line is as tall as its picture. The page
// is the default 11 inches with 1-inch margins: a text area of 648 pixels at scale 1.
#include "../paragraph/LayoutFixture.h"

#include "textengine/document/FTPage.h"
#include "textengine/document/FTParagraphProxy.h"

#include <initializer_list>
#include <string>
#include <vector>

class PaginationFixture : public LayoutFixture {
protected:
    // A paragraph of one line per height, appended to the document.
    std::shared_ptr<FTParagraph> lines(std::initializer_list<int> heights) {
        std::vector<std::shared_ptr<FTObject>> items;
        for (int h : heights)
            items.push_back(picture(170, h));
        return paragraph(items);
    }
    std::shared_ptr<FTParagraph> lines(int count, int height) {
        std::vector<std::shared_ptr<FTObject>> items;
        for (int i = 0; i < count; ++i)
            items.push_back(picture(170, height));
        return paragraph(items);
    }

    // "page:first-last@composePosition" of each slice of paragraph i, blank-separated.
    std::string slices(int i) {
        const auto p = doc().getParagraph(i);
        std::string out;
        for (int k = 0; k < p->getProxyItemCount(); ++k) {
            const auto s = p->getProxyItem(k);
            out += (k ? " " : "") + std::to_string(s->getPage()) + ":" + std::to_string(s->getLineStart()) +
                   "-" + std::to_string(s->getLineEnd()) + "@" +
                   QString::number(s->getComposePosition()).toStdString();
        }
        return out;
    }
    // slices() of every paragraph, joined by " | ".
    std::string layout() {
        std::string out;
        for (int i = 0; i < doc().getParagraphCount(); ++i)
            out += (i ? " | " : "") + slices(i);
        return out;
    }

    // What composition promises, as readable failures: each paragraph's slices cover its
    // lines in order, each slice sits on the page it names, pages hold their slices in
    // paragraph order, and the last page is the last slice's.
    std::vector<std::string> brokenInvariants() {
        std::vector<std::string> broken;
        int pageSlices = 0;
        for (int i = 0; i < doc().getParagraphCount(); ++i) {
            const auto p = doc().getParagraph(i);
            int next = 0;
            for (int k = 0; k < p->getProxyItemCount(); ++k) {
                const auto s = p->getProxyItem(k);
                if (s->getLineStart() != next)
                    broken.push_back("paragraph " + std::to_string(i) + " slice " + std::to_string(k) +
                                     " starts at " + std::to_string(s->getLineStart()));
                next = s->getLineEnd() + 1;
                const auto page = doc().getPage(s->getPage());
                bool onPage = false;
                for (int j = 0; page && j < page->getParagraphCount(); ++j)
                    onPage = onPage || page->getParagraph(j) == s;
                if (!onPage)
                    broken.push_back("paragraph " + std::to_string(i) + " slice " + std::to_string(k) +
                                     " not on page " + std::to_string(s->getPage()));
            }
            if (next != p->getLineCount())
                broken.push_back("paragraph " + std::to_string(i) + " lines " + std::to_string(next) + ".." +
                                 std::to_string(p->getLineCount() - 1) + " on no page");
            pageSlices += p->getProxyItemCount();
        }
        int held = 0;
        for (int n = 0; n < doc().getNumberOfPages(); ++n) {
            const auto page = doc().getPage(n);
            if (page->getAbsolutePage() != n)
                broken.push_back("page " + std::to_string(n) + " numbered " +
                                 std::to_string(page->getAbsolutePage()));
            int lastIndex = -1;
            for (int j = 0; j < page->getParagraphCount(); ++j) {
                const int index = page->getParagraph(j)->getParent()->getAbsoluteIndex();
                if (index < lastIndex)
                    broken.push_back("page " + std::to_string(n) + " out of order");
                lastIndex = index;
            }
            held += page->getParagraphCount();
        }
        if (held != pageSlices)
            broken.push_back("pages hold " + std::to_string(held) + " slices of " +
                             std::to_string(pageSlices));
        const auto last = doc().paragraphs.back();
        if (last->getProxyItemCount() > 0 && doc().getNumberOfPages() != last->getLastProxyPage() + 1)
            broken.push_back(std::to_string(doc().getNumberOfPages()) +
                             " pages after the last slice's page " +
                             std::to_string(last->getLastProxyPage()));
        return broken;
    }
};
