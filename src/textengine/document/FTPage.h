#pragma once
// One composed page: the ordered page slices placed on it and its page number. The page
// does not own its slices' membership in their paragraphs; clearing it leaves them there.
#include "textengine/objects/FTBase.h"

#include <memory>
#include <vector>

class FTParagraphProxy;

class FTPage : public FTBase {
public:
    // Bound to control and its document; throws NilObjectException for a null control.
    explicit FTPage(FormattedText* control);

    // Appends slice and gives it this page's number.
    void addParagraph(const std::shared_ptr<FTParagraphProxy>& slice);
    // Empties the slice list; the slices stay in their paragraphs.
    void clear();
    int getAbsolutePage() const { return absolutePage; }
    void setAbsolutePage(int page) { absolutePage = page; }
    // The slice at index; null outside 0..getParagraphCount() - 1.
    std::shared_ptr<FTParagraphProxy> getParagraph(int index) const;
    int getParagraphCount() const { return static_cast<int>(paragraphs.size()); }
    // Removes the first slice with that id; the slice itself is not changed.
    void removeProxy(int id);

private:
    int absolutePage = 0;
    std::vector<std::shared_ptr<FTParagraphProxy>> paragraphs;
};
