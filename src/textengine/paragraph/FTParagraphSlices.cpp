// The page slices of a paragraph and the rule that fits its lines into a height.
#include "textengine/paragraph/FTParagraph.h"

#include "platform/Numbers.h"
#include "platform/RuntimeException.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTParagraphProxy.h"
#include "textengine/paragraph/FTLine.h"

#include <algorithm>

// Divides the paragraph's lines among page slices, each holding an inclusive range of line
// indexes. A full slice replaces whatever was there, while partial slices are appended, so they
// have to be added in line order: getProxyLines() resumes after the end of the last one. It only
// works out the next range and stores nothing. getProxy() builds a detached slice for a given
// height and leaves the list alone.
void FTParagraph::addFullProxy(int page, double composePosition) {
    clearProxies(-1);
    proxies.push_back(
        std::make_shared<FTParagraphProxy>(parentControl, this, page, 0, getLineCount() - 1, composePosition));
}

void FTParagraph::addPartialProxy(int page, int firstLine, int lastLine, double composePosition) {
    proxies.push_back(
        std::make_shared<FTParagraphProxy>(parentControl, this, page, firstLine, lastLine, composePosition));
}

bool FTParagraph::getProxyLines(int limit, int& first, int& last, bool restart) {
    if (restart)
        clearProxies(-1);
    first = proxies.empty() ? 0 : proxies.back()->getLineEnd() + 1;
    if (first > getLineCount() - 1)
        return false;
    last = getLineCount() - 1;
    double sum = 0;
    // A line that would fill the height exactly does not fit.
    for (int i = first; i < getLineCount(); ++i) {
        sum += lines[static_cast<size_t>(i)]->getLineHeight(true, 1.0);
        if (sum >= limit) {
            if (i == first)
                return false;
            last = i - 1;
            return true;
        }
    }
    return true;
}

void FTParagraph::clearProxies(int fromPage) {
    if (fromPage < 0) {
        // Every slice goes: taken out at once, each clear() only leaves its page.
        ProxyList all;
        all.assign(proxies.begin(), proxies.end());
        proxies.clear();
        for (const auto& proxy : all) {
            if (proxy)
                proxy->clear();
        }
        return;
    }
    // Each clear() takes its slice out of proxies, so walk a snapshot.
    ProxyList snapshot;
    snapshot.assign(proxies.begin(), proxies.end());
    for (const auto& proxy : snapshot) {
        // Slices on earlier pages stay, so getProxyLines() without restart carries on after the
        // last one kept.
        if (proxy && proxy->getAbsolutePage() >= fromPage) {
            proxy->clear();
            // Does nothing when the id has already left the list.
            removeProxy(proxy->getProxyId());
        }
    }
}

void FTParagraph::removeProxy(int proxyId) {
    const auto it = std::find_if(proxies.begin(), proxies.end(),
                                 [proxyId](const auto& p) { return p && p->getProxyId() == proxyId; });
    if (it != proxies.end())
        proxies.erase(it);
}

std::shared_ptr<FTParagraphProxy> FTParagraph::getProxyItem(int index) const {
    if (index < 0 || index >= getProxyItemCount())
        throw OutOfBoundsException(QStringLiteral("page slice %1 of %2").arg(index).arg(getProxyItemCount()));
    return proxies[static_cast<size_t>(index)];
}

std::shared_ptr<FTParagraphProxy> FTParagraph::getProxyById(int proxyId) const {
    for (const auto& proxy : proxies) {
        if (proxy && proxy->getProxyId() == proxyId)
            return proxy;
    }
    return nullptr;
}

bool FTParagraph::hasPageProxy(int page) const {
    return std::any_of(proxies.begin(), proxies.end(), [page](const auto& p) { return p && p->getPage() == page; });
}

// Needs at least one slice: on an empty list getProxyItem() throws, as it does for
// getLastProxyPage().
int FTParagraph::getFirstProxyPage() const { return getProxyItem(0)->getPage(); }

int FTParagraph::getLastProxyPage() const { return getProxyItem(getProxyItemCount() - 1)->getPage(); }

std::shared_ptr<FTParagraphProxy> FTParagraph::getProxy(int firstLine, int limit, bool withBeforeSpace,
                                                        double composePosition) {
    if (proxies.empty() || limit <= 0)
        return nullptr;
    const double s = displayScale();
    double first = s * requireObject(getLine(firstLine), "line")->getHeight(1.0);
    if (firstLine == 0 && withBeforeSpace)
        first += getBeforeParagraphSpaceLength();
    int h = truncateToInt(first);
    // The first line may fill the limit exactly, whereas a later line that reaches it is left out.
    if (limit < h)
        return nullptr;
    // Stays -1 when all the remaining lines fit, and is handed to the slice like that.
    int last = -1;
    for (int i = firstLine + 1; i < getLineCount(); ++i) {
        // Cut to whole units at each step, not once at the end: three lines of 10.6 at scale 1
        // give 10, 20 and 30, not 31.
        h = truncateToInt(h + s * lines[static_cast<size_t>(i)]->getHeight(1.0));
        if (h >= limit) {
            last = i - 1;
            break;
        }
    }
    // Page -1, as this slice is not placed on a page or added to proxies.
    return std::make_shared<FTParagraphProxy>(parentControl, this, -1, firstLine, last, composePosition);
}
