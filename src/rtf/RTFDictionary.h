#pragma once
// The writer's font and colour tables: text keys in the order they were entered, each with
// a text value. Keys compare exactly (case-sensitive).
#include <QHash>
#include <QString>
#include <QStringList>

class RTFDictionary {
public:
    // Adds key with the empty value unless it is present already (then nothing changes).
    void enter(const QString& key);
    bool contains(const QString& key) const;
    // The key's value; the empty string for a key that is absent.
    QString value(const QString& key) const;
    // Stores the value of a key, entering the key when absent.
    void setValue(const QString& key, const QString& value);
    void remove(const QString& key);
    void clear();
    // Keys in the order they were entered.
    const QStringList& keys() const { return keys_; }
    qsizetype count() const { return keys_.size(); }

private:
    QStringList keys_;
    QHash<QString, QString> values_;
};
