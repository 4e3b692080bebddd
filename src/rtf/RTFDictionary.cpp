/*
 * Keeps the same keys in a list, which holds their order, and in a hash, which answers lookups; a
 * change to one needs the other changed too.
 */
#include "rtf/RTFDictionary.h"

void RTFDictionary::enter(const QString& key) {
    if (values_.contains(key))
        return;
    keys_.append(key);
    values_.insert(key, QString());
}

bool RTFDictionary::contains(const QString& key) const { return values_.contains(key); }

QString RTFDictionary::value(const QString& key) const { return values_.value(key); }

void RTFDictionary::setValue(const QString& key, const QString& value) {
    if (!values_.contains(key))
        keys_.append(key);
    values_.insert(key, value);
}

void RTFDictionary::remove(const QString& key) {
    // The hash reports whether the key existed, so the list is searched only then.
    if (values_.remove(key))
        keys_.removeOne(key);
}

void RTFDictionary::clear() {
    keys_.clear();
    values_.clear();
}
