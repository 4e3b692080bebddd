#pragma once
// An inline picture of a paragraph (one character). It keeps the picture as inserted
// (originalPicture), a display copy fitted into the page's text area at the control's display
// scale, and after a user resize a copy stretched to the chosen size. It writes the raw pixels
// of the original into the engine XML and the original as PNG into RTF. Custom objects derive
// from it and take over the object hooks.
//
// Sizes: "points" are pixels at scale 1; the pictures are pixels at the display scale.
// Pictures read from files and the clipboard are untrusted: fromXml refuses sizes and data
// beyond the Picture limits instead of allocating them.
#include "platform/Color.h"
#include "platform/Event.h"
#include "textengine/objects/FTObject.h"

#include <Qt>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Picture;
class XmlDocument;

// The control's mouse cursor: a system cursor shape, or none for the standard arrow.
using MouseCursor = std::optional<Qt::CursorShape>;

class FTPicture : public FTObject {
public:
    // Resize handle codes, as isPointInHandle returns them.
    static constexpr int kNoHandle = 0;
    static constexpr int kRightHandle = 5;
    static constexpr int kBottomHandle = 7;
    static constexpr int kCornerHandle = 8;
    // Side of a square resize handle, pixels.
    static constexpr int kHandleSize = 10;
    // Smallest side of any picture the item makes, pixels.
    static constexpr int kMinSide = 3;

    // An item showing picture (copied; the caller keeps its own). inhibit holds back the cache
    // reset of this first setPicture (clones take their source's caches). Throws
    // NilObjectException for a null control or a null or empty picture.
    FTPicture(FormattedText* control, const std::shared_ptr<Picture>& picture, bool newId, bool inhibit);
    // An item read from an "FTPicture" element ("tg" is left to readXmlTag). Throws
    // OutOfBoundsException when acceptsElement(element) is false, NilObjectException for null.
    FTPicture(FormattedText* control, XmlElement* element, bool newId);
    ~FTPicture() override;

    // True when element's picture is safe to build: "w" and "h" 1..16384 with w × h at most
    // 64 million pixels, and "d" valid Base64 whose decoded length is exactly 3 × w × h or
    // 3 × (w + 1) × (h + 1), or empty with w × h at most kMaxBlankPixels. A "sw"/"sh" that is
    // not finite in (0, 16384] reads as unscaled and never refuses the element.
    static bool acceptsElement(const XmlElement* element);
    // The item an element describes, its "tg" decoded; nullptr when the element is not
    // acceptable (the caller treats it as unrecognised).
    static std::shared_ptr<FTPicture> fromXml(FormattedText* control, XmlElement* element, bool newId);

    // Pictures from outside (files, the clipboard, RTF, Word) are kept at most this large:
    // larger ones would make scripts too large to open again.
    static constexpr int kMaxEntrySide = 4096;
    static constexpr qint64 kMaxEntryPixels = 16'000'000;
    // picture itself when within kMaxEntrySide and kMaxEntryPixels, else a smoothly scaled-down
    // copy that is. Null for null.
    static std::shared_ptr<Picture> limitedForEntry(const std::shared_ptr<Picture>& picture);
    // A new item for a picture from outside: its pixels limited as above, shown at the size the
    // whole picture would have had. wholeWidth and wholeHeight, when given, are the pixel size
    // of the picture that picture was already limited from.
    static std::shared_ptr<FTPicture> fromOutside(FormattedText* control, const std::shared_ptr<Picture>& picture,
                                                  int wholeWidth = 0, int wholeHeight = 0);

    // A new item showing originalPicture at this item's shown size, with its id, tag,
    // decoration and caches; descent, nudge and resize state are not copied.
    std::shared_ptr<FTBase> clone() const override;
    // clone, typed.
    std::shared_ptr<FTPicture> clonePicture() const;
    // "Picture", "", the item lines, "".
    void dump(QStringList& lines) const override;

    // ---- Picture and size ----

    // Copies picture into a new originalPicture, fits the display and resets the caches.
    // Throws NilObjectException for null or an empty picture; the item is then unchanged.
    void setPicture(const std::shared_ptr<Picture>& picture);
    // The shown picture: scaledPicture when there is one, else display. Owned by the item.
    std::shared_ptr<Picture> getPicture() const;
    std::shared_ptr<Picture> getOriginalPicture() const { return originalPicture; }
    // Null while the item has its fitted size.
    std::shared_ptr<Picture> getScaledPicture() const { return scaledPicture; }
    // A blank (white) picture of at least kMinSide a side, kept within the Picture limits
    // (a larger request is scaled down proportionally). depth is always 32.
    std::shared_ptr<Picture> createNewPicture(int width, int height, int depth) const;
    // createNewPicture without an item (for subclasses' constructors).
    static std::shared_ptr<Picture> blankPicture(int width, int height);
    // The size blankPicture makes for a request.
    static void blankSize(int& width, int& height);
    // Most pixels a scaled copy holds (64 MB).
    static constexpr qint64 kMaxCopyPixels = 16'000'000;
    // Largest blank picture an element without pixel data gives.
    static constexpr qint64 kMaxBlankPixels = 4'000'000;
    // Shows the picture at width × height points at scale 1.
    void setPictureSize(int width, int height);
    // As setPictureSize, but drawn afresh from originalPicture and whole however far it
    // reaches past the page: for a copy that shows pictures larger than its page (prompting).
    void setWholePictureSize(int width, int height);
    // Back to the pixel size of originalPicture.
    virtual void resetSize();
    // Replaces originalPicture by display stretched by factor (the fitted, scaled pixels).
    void scalePicture(double factor);
    // Limits a size in pixels: at least kMinSide, at most maxWidth × maxHeight (nothing
    // changes when either limit is not positive). keepAspect holds the original's ratio and
    // applies only one limit, the width's first.
    void checkDimensions(int& width, int& height, int maxWidth, int maxHeight, bool keepAspect) const;
    // Shown width and height at scale 1, the height including twice descent; truncated.
    void getCurrentSize(int& width, int& height);
    // Shown height in pixels at the display scale, truncated.
    int getPictureHeight() const;
    // Space in pixels kept below the baseline and above the picture (set by the line).
    void setDescent(double value) { descent = value; }
    double getDescentValue() const { return descent; }
    // Vertical offset in points of the picture on the screen.
    void setNudge(int value) { nudge = value; }
    double getNudge() const { return nudge; }
    // 1 once a picture is set, else 0.
    int getLength() const override;
    // 0: a picture is never split, line breaking moves it whole.
    int seekEndPosition(int first, double width) override;
    // Code 3 turns underline over, 4 strikethrough, 0 clears both and makes the text black.
    void changeStyle(int code);
    using FTObject::changeStyle;

    // ---- Caches ----

    // Unless updates are held back: empties the XML and RTF caches, marks the item for the
    // background update and restarts the document's update pass.
    void markForUpdate();
    // With force or when marked: builds both caches.
    void updateData(bool force);
    bool isUpdateNeeded() const { return needsUpdate; }

    // ---- Output ----

    // Appends the item's element ("FTPicture" with "d", or the custom object's own) to parent,
    // with "w", "h", "sw", "sh" and the base attributes. Throws NilObjectException for null.
    void getXML(XmlElement* parent) override;
    // One RTF picture group of originalPicture as PNG, unless callSaveRTF wrote the item.
    void getRTF(RTFWriter& writer) override;
    using FTObject::getRTF;
    // The "d" text: Base64 of the original's pixels, red, green, blue, column by column.
    QString getPictureHexData();

    // ---- Resize mode ----

    // Switching on shows the handles and calls callGotFocus, switching off callLostFocus;
    // setting the current mode does nothing.
    void setResizeMode(bool on);
    bool isResizeMode() const { return resizeMode; }
    bool isResizable() const override;
    void setDrawHandles(bool flag) { drawHandles = flag; }
    bool getDrawHandles() const { return drawHandles; }
    void setDrawBorder(bool flag) { drawBorder = flag; }
    // The handle code under a point of the shown picture (0, 0 at its top-left), bounds
    // included; kNoHandle when none.
    int isPointInHandle(int x, int y) const;
    // True when the point lies on the shown picture, both ends included.
    bool isPointWithin(int x, int y) const;
    // One drag step: left and top the shown picture's corner in page coordinates, the mouse
    // in control coordinates. A handle other than 5, 7, 8 acts as the corner with keepAspect
    // and changes nothing without.
    void resizePictureMouseDrag(int handle, int left, int top, int mouseX, int mouseY, bool keepAspect);
    // The size change (pixels at the display scale) for a drag to x × y that keeps the ratio.
    void findDeltas(int x, int y, int& deltaX, int& deltaY);
    // Puts cursor on the control when it differs from the control's, and remembers it.
    void setCursor(MouseCursor cursor);
    MouseCursor getCurrentCursor() const { return currentCursor; }
    // The ratio height ÷ width kept while sizing.
    double getSlope() const { return slope; }

    // ---- Object hooks: custom objects override them ----

    virtual void callGotFocus();
    // True when the key was consumed; the picture consumes none.
    virtual bool callKeyDown(const QString& key);
    virtual void callLostFocus();
    virtual void callMouseDown(int x, int y);
    // True when handled; False lets the control drag the picture.
    virtual bool callMouseDrag(int x, int y);
    virtual void callMouseMovement(int x, int y);
    virtual void callMouseUp(int x, int y);
    // True when consumed; the control then does not scroll.
    virtual bool callMouseWheel(int x, int y, int deltaX, int deltaY);
    virtual void callPaint(Graphics& g, bool printing, double scale);
    // Both redraw display stretched over scaledPicture when there is one.
    virtual void callResize();
    virtual void callResized();
    // True when the object wrote its own RTF.
    virtual bool callSaveRTF(RTFWriter& writer);
    // The object's own element (created unattached), or null for the "FTPicture" element.
    virtual std::shared_ptr<XmlElement> callSaveXML();

    // ---- Events for subclasses ----
    // These hide the item events of the same names in FTObject, through which the line asks
    // the picture itself; a subclass fills these in.

    // Never raised by the picture item itself.
    PaintBackgroundEvent PaintBackground;
    // On the screen with the graphics of the shown picture; when a custom object prints, with
    // the graphics of a fresh picture of the printed size.
    PaintForegroundEvent PaintForeground;
    // After the pictures were rebuilt for a new display scale, with the shown picture's graphics.
    Event<void(Graphics& g)> ScaleChanged;

    // The file the control inserted the picture from; kept in memory only.
    QString associatedFolderItem;
    // Frame colour in resize mode.
    Color borderColor = Color::black();

protected:
    // The control's display scale (1 without a control).
    double displayScale() const;
    // The page's text area in pixels at scale s.
    void textAreaPixels(double s, int& maxWidth, int& maxHeight) const;
    // Shown width W(s) and height H(s).
    double shownWidth(double s) const;
    double shownHeight(double s) const;
    // W(1) and H(1) in whole points, as files and copies carry them: the factors leave a
    // hair's breadth (14.999999999999998) that truncation would turn into a lost pixel.
    int wholeShownWidth() const;
    int wholeShownHeight() const;

private:
    void installHandlers();
    void adjustDisplay(const std::shared_ptr<Picture>& picture);
    void calculateScaleFactor();
    void resetScaled();
    // The scaled copy at width × height (as blankPicture sizes it) with source stretched over
    // it; without allocate only the size is kept, over an empty placeholder.
    void makeScaledCopy(int width, int height, const Picture* source, bool allocate);
    // The shown picture's size in pixels at the display scale (the scaled copy's full size,
    // also where its pixels stop at the page's edge).
    int shownPixelWidth() const;
    int shownPixelHeight() const;
    std::shared_ptr<Picture> getHighlightPicture(int width, int height) const;
    std::shared_ptr<Picture> selectImage(const std::shared_ptr<Picture>& picture, bool selected) const;
    void setPictureHexData(int width, int height, const QString& data);
    QString getPictureRTFData();

    // Handlers of the item events.
    void onScaleChanged();
    void onPaintBackground(Graphics& g, int x, double top, double height, bool printing, double scale);
    void onPaintForeground(Graphics& g, int x, int baselineY, int lineLeft, int rightEdge, double spaceBefore,
                           double spaceAfter, bool printing, double scale);
    void paintResizeMode(Graphics& g, int x, int baselineY, int top, int w, int h);

    MouseCursor currentCursor;
    int currentHeight = 0;
    int currentWidth = 0;
    double descent = 0.0;
    std::shared_ptr<Picture> display;
    bool drawBorder = true;
    bool drawHandles = false;
    QString hexPictureCache;
    bool inhibitUpdates = false;
    bool needsUpdate = false;
    double nudge = 0.0;
    std::shared_ptr<Picture> originalPicture;
    bool resizeMode = false;
    QString rtfPictData;
    bool deferScaledCopy = false;
    double scaledHeightFactor = 1.0;
    int scaledHeight = 0;
    std::shared_ptr<Picture> scaledPicture;
    int scaledWidth = 0;
    double scaledWidthFactor = 1.0;
    double slope = 1.0;
};
