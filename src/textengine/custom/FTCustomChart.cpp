/*
 * Ties a chart model to the custom object's events and defines the text form of chart data. When
 * loading, the constructor picks the model from "ct", then open(element) raises OpenXML, whose
 * handler passes "data" to the model before the first paint. Painting, resizing and scale changes
 * all end in draw, which delegates to the model, and SaveXML asks the same model for its type name
 * and data. The static helpers build and split the key=value lists that grids and their lines nest
 * inside one another.
 */
#include "textengine/custom/FTCustomChart.h"

#include "platform/Bytes.h"
#include "platform/Numbers.h"
#include "platform/XmlElement.h"
#include "textengine/custom/FTBaseChart.h"
#include "textengine/custom/FTNullChart.h"
#include "textengine/custom/FTVerticalBarChart.h"

#include <optional>

FTCustomChart::FTCustomChart(FormattedText* control, XmlElement* element, bool newId)
    : FTCustom(control, element, newId) {
    // The model must exist before open(element) runs, because the OpenXML handler skips decoding
    // when chart is null.
    chart = createChart(control, element->attribute(QStringLiteral("ct")));
    installHooks();
}

FTCustomChart::FTCustomChart(FormattedText* control, int width, int height, std::shared_ptr<FTBaseChart> chart,
                             bool newId)
    : FTCustom(control, width, height, newId), chart(std::move(chart)) {
    // Inside this body chart means the parameter, already moved from; the handlers read the member
    // through this.
    installHooks();
}

FTCustomChart::~FTCustomChart() = default;

std::shared_ptr<FTCustomChart> FTCustomChart::fromXml(FormattedText* control, XmlElement* element, bool newId) {
    if (!acceptsElement(element))
        return nullptr;
    auto object = std::make_shared<FTCustomChart>(control, element, newId);
    object->open(element);
    object->readXmlTag(element);
    return object;
}

// An unknown type name still gives a model, one that keeps the name and the data so that saving
// can write them back.
std::shared_ptr<FTBaseChart> FTCustomChart::createChart(FormattedText* control, const QString& type) {
    if (keyIs(type, "FTVerticalBarChart"))
        return std::make_shared<FTVerticalBarChart>(control);
    return std::make_shared<FTNullChart>(control, type);
}

void FTCustomChart::installHooks() {
    OpenXML = [this](XmlElement* element) {
        if (chart)
            chart->callDecodeData(element->attribute(QStringLiteral("data")));
    };
    Paint = [this](Graphics& g, bool printing, double scale) { draw(g, printing, scale); };
    // These three events bring only a context, so the chart is drawn as for the screen at scale 1.
    Resize = [this](Graphics& g) { draw(g, false, 1); };
    Resized = [this](Graphics& g) { draw(g, false, 1); };
    ScaleChanged = [this](Graphics& g) { draw(g, false, 1); };
    SaveXML = [this]() -> std::shared_ptr<XmlElement> {
        auto element = XmlElement::create(QStringLiteral("FTCustomChart"));
        element->setAttribute(QStringLiteral("ct"), chart ? chart->callChartType() : QString());
        element->setAttribute(QStringLiteral("data"), chart ? chart->callEncodeData() : QString());
        return element;
    };
}

void FTCustomChart::draw(Graphics& g, bool printing, double scale) {
    if (chart)
        chart->draw(g, printing, scale);
}

std::shared_ptr<FTBase> FTCustomChart::clone() const {
    auto* self = const_cast<FTCustomChart*>(this);
    std::shared_ptr<FTBaseChart> model;
    if (chart)
        model = std::dynamic_pointer_cast<FTBaseChart>(chart->clone());
    // The copy gets its own model, or null when there is none. Its open() has no element, so
    // OpenXML is not raised and the cloned data is not decoded again.
    auto copy = std::make_shared<FTCustomChart>(parentControl, truncateToInt(self->getWidth(1, 0)),
                                                truncateToInt(self->getHeight(1)), model, true);
    copy->open();
    FTObject::copy(copy.get());
    return copy;
}

// Nothing is escaped: a key must not contain "=", and neither part may contain the character of
// code 0, which separates items. Nested parts meet this because their values are Base64.
void FTCustomChart::encodeAttribute(QStringList& items, const QString& key, const QString& value) {
    items.append(key + QLatin1Char('=') + value);
}

QString FTCustomChart::encode(const QStringList& items) {
    return base64Encode(items.join(QChar(0)).toUtf8());
}

QStringList FTCustomChart::decode(const QString& data) {
    std::optional<QByteArray> bytes;
    // The length is tested first, so oversized text is never decoded. The single empty item
    // returned on failure yields an empty key, which matches no stored name and leaves the
    // reader's fields unchanged.
    if (data.size() <= kMaxDataLength)
        bytes = base64Decode(data);
    if (!bytes)
        return QStringList{QString()};
    return QString::fromUtf8(*bytes).split(QChar(0));
}

void FTCustomChart::decodeAttribute(const QString& item, QString& key, QString& value) {
    // Splitting at the first "=" keeps Base64 padding in the value: "l=QUI=" gives key "l" and
    // value "QUI=".
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    if (equals < 0) {
        key = item;
        value.clear();
        return;
    }
    key = item.left(equals);
    value = item.mid(equals + 1);
}

bool FTCustomChart::keyIs(const QString& key, const char* name) {
    return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}
