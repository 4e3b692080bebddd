#include "textengine/document/FTPage.h"

#include "textengine/document/FTParagraphProxy.h"

#include <algorithm>

FTPage::FTPage(FormattedText* control) : FTBase(control) {}

void FTPage::addParagraph(const std::shared_ptr<FTParagraphProxy>& slice) {
    if (!slice)
        return;
    paragraphs.push_back(slice);
    slice->setPage(absolutePage);
}

void FTPage::clear() { paragraphs.clear(); }

std::shared_ptr<FTParagraphProxy> FTPage::getParagraph(int index) const {
    if (index < 0 || index >= getParagraphCount())
        return nullptr;
    return paragraphs[static_cast<size_t>(index)];
}

void FTPage::removeProxy(int id) {
    const auto it = std::find_if(paragraphs.begin(), paragraphs.end(),
                                 [id](const auto& slice) { return slice && slice->getProxyId() == id; });
    if (it != paragraphs.end())
        paragraphs.erase(it);
}
