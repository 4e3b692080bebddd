#pragma once
// A chart in a document: a custom inline object hosting one chart model, stored in the
// engine XML as an "FTCustomChart" element with the chart's type name "ct" and its data
// "data" (no pixels). It answers none of the input hooks, so the control treats it as a
// plain picture for selection, resizing and dragging; in RTF it is written as its picture.
//
// Chart data is a list of key=value items joined by the character of code 0 and encoded
// in Base64; a part's value is that part's own encoded text. The helpers below need no chart.
#include "textengine/custom/FTCustom.h"

#include <QString>
#include <QStringList>

#include <memory>

class FTBaseChart;

class FTCustomChart : public FTCustom {
public:
    // From an element (throws as FTPicture's XML constructor); the chart is made from "ct".
    // Call open(element) afterwards: fromXml does both.
    FTCustomChart(FormattedText* control, XmlElement* element, bool newId);
    // An object of width × height hosting chart; call open() afterwards.
    FTCustomChart(FormattedText* control, int width, int height, std::shared_ptr<FTBaseChart> chart, bool newId);
    ~FTCustomChart() override;

    // The chart an "FTCustomChart" element describes, decoded, drawn and its "tg" read;
    // nullptr when the element's picture size is not acceptable (treated as unrecognised).
    static std::shared_ptr<FTCustomChart> fromXml(FormattedText* control, XmlElement* element, bool newId);

    // An object of the same size at scale 1 with a clone of the chart and this item's
    // attributes, with a new id.
    std::shared_ptr<FTBase> clone() const override;
    // The chart's draw, when there is a chart.
    void draw(Graphics& g, bool printing, double scale);

    std::shared_ptr<FTBaseChart> chart;

    // ---- The chart data encoding ----

    // Appends key=value to items.
    static void encodeAttribute(QStringList& items, const QString& key, const QString& value);
    // The items joined by code 0, as Base64 of the UTF-8 on one line.
    static QString encode(const QStringList& items);
    // The items of an encoded text. Text that is not Base64, or longer than kMaxDataLength,
    // gives what empty text gives: one empty item.
    static QStringList decode(const QString& data);
    // Key before the first "=", value after it (the whole item and "" without one).
    static void decodeAttribute(const QString& item, QString& key, QString& value);
    // Whether a stored key is name; letter case is ignored.
    static bool keyIs(const QString& key, const char* name);

    // Longest encoded text one decode accepts, characters.
    static constexpr int kMaxDataLength = 4 * 1024 * 1024;

private:
    static std::shared_ptr<FTBaseChart> createChart(FormattedText* control, const QString& type);
    void installHooks();
};
