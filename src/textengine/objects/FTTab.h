#pragma once
// One tab character of a paragraph. Its width runs from where it begins on its laid-out line
// to the tab stop that line layout gives it; it is measured with the control's default font.
#include "textengine/objects/FTObject.h"

class FTTab : public FTObject {
public:
    // An undecorated tab. Throws NilObjectException for a null control.
    FTTab(FormattedText* control, bool newId);
    // A tab read from an "FTTab" element (base attributes only; "tg" is left to readXmlTag).
    FTTab(FormattedText* control, XmlElement* element, bool newId);

    // A tab from element with its "tg" decoded through the control.
    static std::shared_ptr<FTTab> fromXml(FormattedText* control, XmlElement* element, bool newId);

    // A new tab filled by copy (same id): a copy never shares the live paragraph's tab.
    std::shared_ptr<FTBase> clone() const override;
    // clone, typed.
    std::shared_ptr<FTTab> cloneTab() const;

    int getLength() const final { return 1; }
    // One tab character (U+0009), whatever the flag.
    Text getText(bool flag) const override;
    // One tab character for any range, at the edges too.
    Text getText(int first, int last) const override;
    // 1: a tab is never split.
    int seekEndPosition(int first, double width) override;
    // The stop this tab reaches, inches from the origin line layout uses.
    void setTabPosition(double position);
    double getTabPosition() const { return tabPosition; }

    // Appends an "FTTab" element with the base attributes to parent. Throws
    // NilObjectException for null.
    void getXML(XmlElement* parent) override;
    // One group: the background colour when used, then a tab character.
    void getRTF(RTFWriter& writer) override;
    using FTObject::getRTF;

protected:
    double itemAscent(double scale) override;
    double itemHeight(double scale) override;
    double itemWidth(double scale, double x) override;
    double itemPartialWidth(int first, int last, double scale, double x) override;
    void itemPaintBackground(Graphics& g, int x, int topY, int lineLeft, int rightEdge, double top, double height,
                             bool printing, double scale) override;
    void itemPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, int rightEdge, double spaceBefore,
                             double spaceAfter, bool printing, double scale) override;

private:

    double onAscent(double scale) const;
    double onHeight(double scale) const;
    // ceil(tabPosition x resolution x scale - x); 0 or less once x has passed the stop.
    double onWidth(double scale, double x) const;
    void onPaintBackground(Graphics& g, int x, int lineLeft, int rightEdge, double top, double height,
                           bool printing, double scale);
    void onPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, bool printing, double scale);
    // The fill width: the tab measured from one pixel before its start.
    int fillWidth(int x, int lineLeft, bool printing, double scale);

    double tabPosition = 0;
};
