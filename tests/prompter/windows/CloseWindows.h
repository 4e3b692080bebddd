#pragma once
// What a prompting window test leaves behind, cleared: every shown window and the stand-by
// window closed, and the screens the system's again.
#include "platform/Screens.h"
#include "prompter/engine/mPrompter.h"

#include <QApplication>
#include <QWidget>
#include <optional>

inline void closePromptingWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mPrompter::CloseStandBy();
    Screens::setForTesting(std::nullopt);
}
