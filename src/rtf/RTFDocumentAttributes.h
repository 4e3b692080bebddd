#pragma once
// Page setup in twips; the defaults are a page of 8.5 by 11 inches with 1-inch margins.
class RTFDocumentAttributes {
public:
    int bottomMargin = 1440;
    int leftMargin = 1440;
    int pageHeight = 15840;
    int pageWidth = 12240;
    int rightMargin = 1440;
    int topMargin = 1440;
};
