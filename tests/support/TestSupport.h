#pragma once
// Shared test helpers.
#include <QString>
#include <cctype>
#include <string>

namespace testsupport {

// Absolute path of a fixture file in tests/data.
inline QString dataPath(const QString& name) { return QString(ORLENTA_TEST_DATA) + "/" + name; }

// Names a table's cases after their rows' names, every character but a letter or digit as "_".
struct RowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    }
};

} // namespace testsupport
