#include "textengine/document/FTParagraphProxy.h"

#include "textengine/document/FTDocument.h"
#include "textengine/document/FTPage.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

FTParagraphProxy::FTParagraphProxy(FormattedText* control, FTParagraph* paragraph, int page, int firstLine,
                                   int lastLine, double composePosition)
    : FTBase(control), composePosition(composePosition), lineEnd(lastLine), lineStart(firstLine),
      parent(paragraph) {
    if (page >= 0)
        this->page = page;
    id = FTUtilities::getNewID();
}

void FTParagraphProxy::clear() {
    // The paragraph's and the page's lists may hold the last references to this slice.
    const std::shared_ptr<FTParagraphProxy> keepAlive = weak_from_this().lock();
    if (parent)
        parent->removeProxy(id);
    if (doc) {
        if (const std::shared_ptr<FTPage> onPage = doc->getPage(page))
            onPage->removeProxy(id);
    }
    parent = nullptr;
}
