#include "textengine/document/FTDocument.h"

#include "platform/Numbers.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/paragraph/FTTabStop.h"

#include <algorithm>

namespace {
constexpr int kMaxDefaultTabStops = 100000;
} // namespace

void FTDocument::addDefaultTabStops(int type, double interval) {
    defaultTabStops.clear();
    markAllParagraphsDirty();
    if (!(interval > 0))
        return;
    // Stops stand at k x interval, not at a running sum, so a tab on a stop reaches the
    // same next stop every time.
    // Bounded so that a vanishing interval cannot exhaust memory.
    const int count = std::min(truncateToInt(getPageWidth() / interval + 5), kMaxDefaultTabStops);
    for (int k = 1; k <= count; ++k)
        defaultTabStops.push_back(std::make_shared<FTTabStop>(parentControl, type, k * interval, true));
}

void FTDocument::addDefaultTabStop(int type, double position) {
    auto stop = std::make_shared<FTTabStop>(parentControl, type, position, true);
    if (!defaultTabStops.empty() && position < defaultTabStops.front()->getTabStop()) {
        defaultTabStops.insert(defaultTabStops.begin(), stop);
        return;
    }
    // After the first stop: before the first later stop not below position.
    for (size_t i = 1; i < defaultTabStops.size(); ++i) {
        if (!(defaultTabStops[i]->getTabStop() < position)) {
            defaultTabStops.insert(defaultTabStops.begin() + static_cast<std::ptrdiff_t>(i), stop);
            return;
        }
    }
    defaultTabStops.push_back(stop);
}
