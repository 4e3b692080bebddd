/*
 * Builds the text that the window tests prompt: SetUp resets the preferences, fills the editor's
 * document with thirty paragraphs of black 12 point text, composes it and makes a titled script
 * beside it. A derived fixture calls this SetUp before it sets preferences of its own, since the
 * clearing here would drop them. The wheel helper needs none of this state and hands its event
 * straight to the window it is given.
 */
#pragma once
// A script of thirty paragraphs in an editor document, ready to be prompted by a real window.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include "../../support/WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <QWheelEvent>
#include <QWindow>

#include <string>

class PrompterWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        FTUtilities::initialize();
        editor.setDefaultFont(QStringLiteral("Times New Roman"));
        editor.setDefaultFontSize(12);
        FTDocument& doc = *editor.getDoc();
        // Emptied first, so that the paragraph count passed to each new paragraph is its own
        // index, 0 to 29.
        doc.clearParagraphs();
        for (int i = 0; i < 30; ++i) {
            auto p = std::make_shared<FTParagraph>(&editor, doc.getParagraphCount(), 0);
            doc.paragraphs.push_back(p);
            p->clearItems(-1);
            p->setAlignment(1);
            auto r = std::make_shared<FTStyleRun>(
                &editor, toText(QString::fromStdString("Paragraph " + std::to_string(i) + " of the news.")), true, -1);
            r->setFont(QStringLiteral("Times New Roman"));
            r->setFontSize(12);
            r->textColor = Color::black();
            p->addObject(r);
            p->updatePositions(true);
        }
        doc.markAllParagraphsDirty();
        doc.compose(0);
        script = std::make_shared<clsScript>();
        script->setTitle(QStringLiteral("Evening News"));
    }
    void TearDown() override { FLM_Preferences::Clear(); }

    // A wheel turn on a window at (x, y): notches of 120, positive towards the user.
    static void wheel(QWindow* window, int x, int y, int towardsUser) {
        const QPointF at(x, y);
        // Qt counts a turn away from the user as positive, hence the minus sign: towardsUser 2
        // gives an angle of -240.
        QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120 * towardsUser), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(window, &event);
    }

    FormattedText editor;
    std::shared_ptr<clsScript> script;
};
