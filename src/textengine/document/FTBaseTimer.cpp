#include "textengine/document/FTBaseTimer.h"

#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QDebug>

#include <exception>

FTBaseTimer::FTBaseTimer(FTDocument* document, int period) : doc(document) {
    setMode(Mode::Off);
    setPeriod(period);
}

void FTBaseTimer::kill() {
    setMode(Mode::Off);
    doc = nullptr;
}

void FTBaseTimer::restart() {
    needsRestart = true;
    setMode(Mode::Multiple);
}

void FTBaseTimer::action() {
    if (!doc) {
        setMode(Mode::Off);
        return;
    }
    if (index == 0)
        needsRestart = false;
    std::shared_ptr<FTParagraph> paragraph = doc->getParagraph(index);
    // Paragraphs with nothing to do cost no tick of their own, so a pass over a settled
    // document ends at once.
    while (paragraph && isUpToDate(*paragraph))
        paragraph = doc->getParagraph(++index);
    if (!paragraph) {
        index = 0;
        if (!needsRestart)
            setMode(Mode::Off);
        needsRestart = false;
        return;
    }
    // A paragraph whose work fails is passed over: retrying it every tick would hold the
    // pass on it for ever.
    try {
        work(*paragraph);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("%1: paragraph %2 skipped: %3")
                                    .arg(QLatin1String(passName()))
                                    .arg(index)
                                    .arg(QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("%1: paragraph %2 skipped").arg(QLatin1String(passName())).arg(index);
    }
    ++index;
}
