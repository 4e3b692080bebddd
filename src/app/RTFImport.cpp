/*
 * Refuses every import by throwing before the document is touched.
 */
#include "app/RTFImport.h"

#include "platform/RuntimeException.h"

void ImportRTF(FTDocument&, const QString&) {
    throw RuntimeException(QStringLiteral("Reading RTF is not available yet"));
}
