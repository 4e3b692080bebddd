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

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FLM_Preferences {

namespace {

std::shared_ptr<TransportableDictionary> MyDict;

// The largest preferences file read; a real one holds a few kilobytes.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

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
    const QString path = FilePath();
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // Only a regular file of a sensible size is read: a pipe would wait for a writer and a
    // device never ends, and a huge file keeps the program from opening a window.
    const auto check = [&path](const struct stat& info) {
        if (!S_ISREG(info.st_mode))
            throw RuntimeException(QStringLiteral("The preferences file %1 is not a regular file").arg(path));
        if (info.st_size > kMaxFileSize)
            throw RuntimeException(QStringLiteral("The preferences file %1 is larger than %2 MB")
                                       .arg(path)
                                       .arg(kMaxFileSize / (1024 * 1024)));
    };
    check(st);
    // Opened without waiting, and checked again: it may have been swapped since.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    }
    if (::fstat(fd, &st) != 0)
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    check(st);
    // Read as large as the file is, not as the limit: a buffer of the limit's size would be
    // allocated and cleared at every start-up. Should the file have grown since, the rest is
    // read too, up to the limit.
    QByteArray data = file.read(qint64(st.st_size) + 1);
    if (data.size() > st.st_size && file.error() == QFileDevice::NoError)
        data += file.read(kMaxFileSize + 1 - data.size());
    if (file.error() != QFileDevice::NoError)
        throw RuntimeException(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    if (data.size() > kMaxFileSize)
        throw RuntimeException(QStringLiteral("The preferences file %1 is larger than %2 MB")
                                   .arg(path)
                                   .arg(kMaxFileSize / (1024 * 1024)));
    file.close();
    const XmlDocument document(parseXml(data));
    const TransportableItemPtr top = TransportManager::DecodeTransportableItem(document);
    if (!top) {
        // The store is left empty, and the caller sets a file it cannot use aside rather
        // than write defaults over it.
        MyDict.reset();
        throw RuntimeException(QStringLiteral("The preferences file %1 holds no dictionary").arg(path));
    }
    if (top->Type() != 6)
        throw RuntimeException(QStringLiteral("The preferences file %1 holds no dictionary").arg(path));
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
