#pragma once
// The item kind checks that paragraphs and lines make on every item, by the item's kind
// rather than a cast search.
#include "textengine/objects/FTObject.h"
#include "textengine/objects/FTPicture.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTTab.h"

#include <memory>

namespace ftitem {

// The item as a text run; null for anything else, null included.
inline FTStyleRun* asRun(const FTObject* item) {
    return item && item->kind() == FTObject::Kind::Run ? static_cast<FTStyleRun*>(const_cast<FTObject*>(item))
                                                       : nullptr;
}
inline FTStyleRun* asRun(const std::shared_ptr<FTObject>& item) { return asRun(item.get()); }

// A picture or a custom object.
inline bool isPicture(const FTObject* item) { return item && item->kind() == FTObject::Kind::Picture; }
inline bool isPicture(const std::shared_ptr<FTObject>& item) { return isPicture(item.get()); }

inline FTPicture* asPicture(const FTObject* item) {
    return isPicture(item) ? static_cast<FTPicture*>(const_cast<FTObject*>(item)) : nullptr;
}
inline FTPicture* asPicture(const std::shared_ptr<FTObject>& item) { return asPicture(item.get()); }

inline bool isTab(const FTObject* item) { return item && item->kind() == FTObject::Kind::Tab; }
inline bool isTab(const std::shared_ptr<FTObject>& item) { return isTab(item.get()); }
inline FTTab* asTab(const FTObject* item) {
    return isTab(item) ? static_cast<FTTab*>(const_cast<FTObject*>(item)) : nullptr;
}
inline FTTab* asTab(const std::shared_ptr<FTObject>& item) { return asTab(item.get()); }

// An item's length and its reset as its own class gives them, found by its kind rather than
// through its table: a walk over a paragraph's items then reads only the fields it needs of
// each, not also the line that holds the table pointer.
inline int lengthOf(const FTObject& item) {
    switch (item.kind()) {
    case FTObject::Kind::Run:
        return static_cast<const FTStyleRun&>(item).FTStyleRun::getLength();
    case FTObject::Kind::Tab:
        return static_cast<const FTTab&>(item).FTTab::getLength();
    default:
        return item.getLength();
    }
}
inline void reset(FTObject& item) {
    switch (item.kind()) {
    case FTObject::Kind::Run:
        static_cast<FTStyleRun&>(item).FTStyleRun::reset();
        break;
    case FTObject::Kind::Tab:
        static_cast<FTTab&>(item).FTTab::reset();
        break;
    default:
        item.reset();
        break;
    }
}

} // namespace ftitem
