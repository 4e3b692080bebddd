// The two containers of the value tree.
#include "common/TransportableArray.h"
#include "common/TransportableDictionary.h"
#include "common/TransportableString.h"
#include "common/TransportManager.h"
#include "platform/RuntimeException.h"
#include "platform/XmlElement.h"

TransportableArray::TransportableArray(const XmlElement* element) {
    if (!element)
        return;
    // A child that decodes to null is still pushed, so later entries keep their index: an integer,
    // an unknown element and a string give Count 3 with Item(1) null.
    for (const XmlElement* c = element->firstChild(); c; c = c->nextSibling())
        Values.push_back(TransportManager::DecodeTransportableItem(c));
}

std::shared_ptr<XmlElement> TransportableArray::AsXMLElement() const {
    std::shared_ptr<XmlElement> e = TransportManager::NewXMLElement(QStringLiteral("array"));
    // Absent entries leave no trace in the XML, so indexes can shift over a save: three entries
    // with a null in the middle come back as two.
    for (const TransportableItemPtr& v : Values)
        if (v)
            e->appendChild(v->AsXMLElement());
    return e;
}

void TransportableArray::check(int index) const {
    // Count itself is out of range, so Item can't grow the array; Append does that. In an empty
    // array every index throws.
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(QStringLiteral("Array index %1 outside 0 to %2").arg(index).arg(Count() - 1));
}

TransportableItemPtr TransportableArray::Item(int index) const {
    check(index);
    return Values[static_cast<size_t>(index)];
}

void TransportableArray::Item(int index, TransportableItemPtr node) {
    check(index);
    Values[static_cast<size_t>(index)] = std::move(node);
}

void TransportableArray::Remove(int index) {
    check(index);
    // Later entries move down by one, so a forward loop that removes must look at the same index
    // again. The node itself lives on while someone else shares it.
    Values.erase(Values.begin() + index);
}

bool TransportableArray::HasString(const QString& text) const {
    // The Type test must come before the cast: the cast is unchecked and holds only because kind 1
    // means TransportableString.
    for (const TransportableItemPtr& v : Values)
        if (v && v->Type() == 1 &&
            static_cast<const TransportableString&>(*v).Value.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TransportableDictionary::TransportableDictionary(const XmlElement& element) {
    for (const XmlElement* item = element.firstChild(); item; item = item->nextSibling()) {
        // Both pointers start null for each item, so a key or value can't carry over from the item
        // before.
        const XmlElement* keyElement = nullptr;
        const XmlElement* valueElement = nullptr;
        for (const XmlElement* c = item->firstChild(); c; c = c->nextSibling()) {
            if (TransportManager::NameIs(*c, "key"))
                keyElement = c;
            else
                valueElement = c;
        }
        if (!keyElement)
            throw RuntimeException(QStringLiteral("A dictionary item has no key"));
        const QString key = keyElement->text();
        if (key.isEmpty())
            throw RuntimeException(QStringLiteral("A dictionary item has an empty key"));
        // An item with a key but no value element decodes null and is still stored: HasKey is then
        // true while Value gives null.
        Value(key, TransportManager::DecodeTransportableItem(valueElement));
    }
}

std::shared_ptr<XmlElement> TransportableDictionary::AsXMLElement() const {
    std::shared_ptr<XmlElement> e = TransportManager::NewXMLElement(QStringLiteral("dictionary"));
    for (const auto& [key, node] : entries_) {
        // A key whose entry is absent is not written, so HasKey gives false for it after saving
        // and reading again.
        if (!node)
            continue;
        std::shared_ptr<XmlElement> item = TransportManager::NewXMLElement(QStringLiteral("item"));
        std::shared_ptr<XmlElement> keyElement = TransportManager::NewXMLElement(QStringLiteral("key"));
        keyElement->setText(key);
        item->appendChild(std::move(keyElement));
        item->appendChild(node->AsXMLElement());
        e->appendChild(std::move(item));
    }
    return e;
}

QString TransportableDictionary::Key(int index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException(
            QStringLiteral("Dictionary index %1 outside 0 to %2").arg(index).arg(Count() - 1));
    return entries_[static_cast<size_t>(index)].first;
}

int TransportableDictionary::find(const QString& key) const {
    // Tries the exact spelling first, then the folded key. After "CueColor" is stored as entry 0,
    // a search for "CUECOLOR" misses here, matches "cuecolor" in index_ and is remembered as a
    // second spelling of entry 0. This const method can therefore write to spellings_, so reads
    // from several threads need a lock outside.
    const auto seen = spellings_.constFind(key);
    if (seen != spellings_.cend())
        return *seen;
    const auto it = index_.constFind(key.toCaseFolded());
    // A miss is not remembered: a stored -1 would hide the key once it is inserted later.
    if (it == index_.cend())
        return -1;
    spellings_.insert(key, *it);
    return *it;
}

TransportableItemPtr TransportableDictionary::Value(const QString& key) const {
    const int i = find(key);
    return i < 0 ? nullptr : entries_[static_cast<size_t>(i)].second;
}

void TransportableDictionary::Value(const QString& key, TransportableItemPtr node) {
    const int i = find(key);
    if (i >= 0) {
        // Only the node changes; the key's place and first spelling stay, and both hashes remain
        // right.
        entries_[static_cast<size_t>(i)].second = std::move(node);
        return;
    }
    // Count() is read before the entry is appended, so it is the index the entry is about to get;
    // appending first would make both hashes point one too far. Stored indexes stay valid because
    // entries are never removed or reordered.
    index_.insert(key.toCaseFolded(), Count());
    spellings_.insert(key, Count());
    entries_.emplace_back(key, std::move(node));
}
