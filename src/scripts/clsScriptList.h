#pragma once
// The open scripts in the order of the editors' script lists; entries are shared and
// compared by identity. The list itself allows a script twice.
#include <memory>
#include <vector>

class clsScript;

class clsScriptList {
public:
    void Add(std::shared_ptr<clsScript> script) { m_aroScript.push_back(std::move(script)); }
    // Index of the first entry that is this very script; -1 when none.
    int IndexOf(const clsScript* script) const;
    // OutOfBoundsException outside 0 to ItemCount - 1.
    std::shared_ptr<clsScript> Item(int index) const;
    int ItemCount() const { return static_cast<int>(m_aroScript.size()); }
    // Removes the first entry that is this very script; nothing when none.
    void Remove(const clsScript* script);
    void RemoveAll() { m_aroScript.clear(); }

private:
    std::vector<std::shared_ptr<clsScript>> m_aroScript;
};
