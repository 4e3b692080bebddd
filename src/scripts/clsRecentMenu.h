#pragma once
// An item of File > Open Recent: a file entry (fRecent set), the separator or "Clear Menu".
#include "platform/FileReference.h"

#include <QAction>
#include <QString>

class clsRecentMenu : public QAction {
    Q_OBJECT
public:
    // caption is shown as it is ("&" stays a character).
    explicit clsRecentMenu(const QString& caption, QObject* parent = nullptr);

    // The caption as given.
    QString Caption() const { return m_sCaption; }
    // The file the entry opens; none for the separator and the clear entry.
    FileReference fRecent;

private:
    QString m_sCaption;
};
