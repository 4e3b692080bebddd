#include "common/FLM_Preferences.h"

#include "common/TransportManager.h"
#include "common/TransportableBoolean.h"
#include "common/TransportableColor.h"
#include "common/TransportableDictionary.h"
#include "common/TransportableDouble.h"
#include "common/TransportableInteger.h"
#include "common/TransportableString.h"
#include "platform/AtomicWrite.h"
#include "platform/RuntimeException.h"
#include "platform/TextCodec.h"
#include "platform/XmlDocument.h"

#include <QFile>
#include <QStandardPaths>

namespace FLM_Preferences {

namespace {

std::shared_ptr<TransportableDictionary> MyDict;

// The node under key when it is of the kind T stands for; null otherwise.
template <typename T> const T* typed(const QString& key, int type) {
    TestSetup();
    const TransportableItemPtr node = MyDict->Value(key);
    if (!node || node->Type() != type)
        return nullptr;
    return static_cast<const T*>(node.get());
}

template <typename T, typename V> void store(const QString& key, const V& value) {
    TestSetup();
    MyDict->Value(key, std::make_shared<T>(value));
}

} // namespace

bool BooleanValue(const QString& key, bool defaultValue) {
    const auto* n = typed<TransportableBoolean>(key, 4);
    return n ? n->Value : defaultValue;
}
void SetBooleanValue(const QString& key, bool value) { store<TransportableBoolean>(key, value); }

Color ColorValue(const QString& key, const Color& defaultValue) {
    const auto* n = typed<TransportableColor>(key, 7);
    return n ? n->Value : defaultValue;
}
void SetColorValue(const QString& key, const Color& value) { store<TransportableColor>(key, value); }

double DoubleValue(const QString& key, double defaultValue) {
    const auto* n = typed<TransportableDouble>(key, 3);
    return n ? n->Value : defaultValue;
}
void SetDoubleValue(const QString& key, double value) { store<TransportableDouble>(key, value); }

int IntegerValue(const QString& key, int defaultValue) {
    const auto* n = typed<TransportableInteger>(key, 2);
    return n ? n->Value : defaultValue;
}
void SetIntegerValue(const QString& key, int value) { store<TransportableInteger>(key, value); }

QString StringValue(const QString& key, const QString& defaultValue) {
    const auto* n = typed<TransportableString>(key, 1);
    return n ? n->Value : defaultValue;
}
void SetStringValue(const QString& key, const QString& value) { store<TransportableString>(key, value); }

void TestSetup() {
    if (!MyDict)
        MyDict = std::make_shared<TransportableDictionary>();
}

QString FilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/com.brennick.orlenta");
}

void Load() {
    QFile file(FilePath());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(file.fileName(), file.errorString()));
    const QByteArray data = file.readAll();
    file.close();
    const XmlDocument document(parseXml(data));
    const TransportableItemPtr top = TransportManager::DecodeTransportableItem(document);
    if (!top) {
        // The store is left empty, and the caller sets a file it cannot use aside rather
        // than write defaults over it.
        MyDict.reset();
        throw RuntimeException(QStringLiteral("The preferences file %1 holds no dictionary").arg(file.fileName()));
    }
    if (top->Type() != 6)
        throw RuntimeException(QStringLiteral("The preferences file %1 holds no dictionary").arg(file.fileName()));
    MyDict = std::static_pointer_cast<TransportableDictionary>(top);
}

void Save() {
    if (!MyDict)
        return;
    writeFileAtomically(FilePath(), toUtf8(TransportManager::Save(*MyDict)));
}

std::shared_ptr<TransportableDictionary> Root() { return MyDict; }

void Clear() { MyDict.reset(); }

} // namespace FLM_Preferences
