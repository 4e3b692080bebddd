#pragma once
// A copied stretch of a document: copies of the paragraphs between two positions, the
// first and the last cut to the stretch. The copies share nothing with the document, tab
// and picture items included: each item is copied.
#include <memory>
#include <vector>

class FTParagraph;
class FormattedText;

class FTSegment {
public:
    // Appends a full copy of paragraph. Throws NilObjectException for null.
    void addParagraph(const std::shared_ptr<FTParagraph>& paragraph);
    // Appends a copy holding only characters first..last (1-based, inclusive). Throws
    // NilObjectException for null.
    void addParagraph(const std::shared_ptr<FTParagraph>& paragraph, int first, int last);
    int getNumberOfParagraphs() const;
    // The stored copy at 0-based index n itself. Throws OutOfBoundsException outside
    // 0..getNumberOfParagraphs() - 1.
    std::shared_ptr<FTParagraph> getParagraph(int n) const;
    // Re-binds every stored paragraph and its items to control and its document.
    void setParent(FormattedText* control);

private:
    std::vector<std::shared_ptr<FTParagraph>> items;
};
