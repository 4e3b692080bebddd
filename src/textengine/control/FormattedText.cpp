#include "textengine/control/FormattedText.h"

#include "platform/Bytes.h"
#include "platform/Graphics.h"
#include "platform/XmlElement.h"
#include "textengine/custom/FTCustomChart.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTParagraphStyle.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"

FormattedText::FormattedText() {
    // Measuring must be ready before the first text of any control is laid out.
    FTUtilities::initialize();
    doc = std::make_unique<FTDocument>(this);
}

FormattedText::~FormattedText() = default;

void FormattedText::callNewDocument() {
    std::unique_ptr<FTDocument> given = NewDocument(this);
    if (given)
        doc = std::move(given);
}

void FormattedText::setDefaultFont(const QString& name) { mDefaultFont = checkFontName(name); }

void FormattedText::setDefaultFontSize(int points) { mDefaultFontSize = points > 0 ? points : 12; }

QString FormattedText::checkFontName(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0 ||
        trimmed.compare(QLatin1String("SmallSystem"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Arial");
    return trimmed;
}

std::shared_ptr<FTParagraphStyle> FormattedText::callDefaultParagraphStyle() { return DefaultParagraphStyle(); }

std::shared_ptr<FTObject> FormattedText::callXmlObjectCreate(XmlElement* element) {
    if (element && element->name().compare(QLatin1String("FTCustomChart"), Qt::CaseInsensitive) == 0)
        return FTCustomChart::fromXml(this, element, true);
    return XmlObjectCreate(element);
}

QString FormattedText::callXmlEncodeTag(FTBase* object) { return XmlEncodeTag(object); }

void FormattedText::callXmlDecodeTag(const QString& text, FTBase* object) {
    if (text.isEmpty() || !XmlDecodeTag.isHandled())
        return;
    // Tag text comes from files: text that is not Base64 is dropped, not half-decoded.
    const std::optional<QByteArray> data = base64Decode(text);
    if (!data)
        return;
    XmlDecodeTag(*data, object);
}

void FormattedText::drawMisspelledIndicator(Graphics& g, int x1, int y1, int x2, int y2) {
    g.setPenWidth(1);
    g.setPenHeight(2);
    g.setForeColor(Color(255, 127, 127));
    g.drawLine(x1, y1, x2, y2);
}

void FormattedText::update(bool /*compose*/, bool /*redraw*/, int /*hint*/) { ++updateRequests; }

void FormattedText::setScale(double scale, bool update) {
    // Edit and single view always show scale 1.
    if (isEditViewMode() || isSingleViewMode() || !(scale > 0))
        return;
    zoomScale = scale;
    displayScale = scale >= 1.0 ? scale : 1.0;
    if (update) {
        doc->adjustClippingPage();
        doc->scale();
        this->update(false, true, 0);
    }
}

void FormattedText::setStyleBinding(FTObject* item) {
    if (!item) {
        styleBinding.reset();
        return;
    }
    if (const auto* run = dynamic_cast<const FTStyleRun*>(item))
        styleBinding = std::make_shared<FTCharacterStyle>(this, *run);
}
