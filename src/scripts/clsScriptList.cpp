/*
 * Finds, fetches and removes open scripts by position or by object identity; Remove relies on
 * IndexOf, so both settle on the first match and leave a second listing of the same script alone.
 */
#include "scripts/clsScriptList.h"

#include "platform/RuntimeException.h"

int clsScriptList::IndexOf(const clsScript* script) const {
    for (size_t i = 0; i < m_aroScript.size(); ++i)
        if (m_aroScript[i].get() == script)
            return static_cast<int>(i);
    return -1;
}

std::shared_ptr<clsScript> clsScriptList::Item(int index) const {
    if (index < 0 || index >= ItemCount())
        throw OutOfBoundsException(QStringLiteral("Script list index %1 outside 0 to %2").arg(index).arg(ItemCount() - 1));
    return m_aroScript[static_cast<size_t>(index)];
}

void clsScriptList::Remove(const clsScript* script) {
    const int i = IndexOf(script);
    if (i >= 0)
        m_aroScript.erase(m_aroScript.begin() + i);
}
