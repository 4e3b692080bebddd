/*
 * Prepares what the window tests share: fixed preferences, an editor with twenty composed
 * paragraphs in 12 point Times New Roman, and two titled scripts. SetUp does not connect the
 * editor to either script. TearDown closes the windows before the members are destroyed, so the
 * editor and scripts outlive them.
 */
#pragma once
// A script with an editor document of a few paragraphs, for the picture-composing prompters.
#include "CloseWindows.h"

#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "platform/Screens.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/engine/clsPrompterTimer.h"
#include "prompter/engine/mPrompter.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "support/WindowTestSupport.h"
#include "textengine/control/FormattedText.h"
#include "textengine/document/FTDocument.h"
#include "textengine/objects/FTStyleRun.h"
#include "textengine/objects/FTUtilities.h"
#include "textengine/paragraph/FTParagraph.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

class DirectWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        // These come after TestSetup so that they override whatever it chose: no OpenGL, no full
        // screen and no mirroring.
        FLM_Preferences::SetBooleanValue(QStringLiteral("OpenGL"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("FullScreenMode"), false);
        FLM_Preferences::SetBooleanValue(QStringLiteral("HorizontalMirror"), false);
        FTUtilities::initialize();
        editor.setDefaultFont(QStringLiteral("Times New Roman"));
        editor.setDefaultFontSize(12);
        editor.getDoc()->clearParagraphs();
        for (int i = 0; i < 20; ++i)
            add("Paragraph " + std::to_string(i) + " of the evening news, read slowly.");
        // Paragraphs are pushed straight into the document's list, so they are marked dirty before
        // compose lays them out.
        editor.getDoc()->markAllParagraphsDirty();
        editor.getDoc()->compose(0);
        script = std::make_shared<clsScript>();
        script->setTitle(QStringLiteral("Evening News"));
        other = std::make_shared<clsScript>();
        other->setTitle(QStringLiteral("Weather"));
    }
    void TearDown() override {
        closePromptingWindows();
        FLM_Preferences::Clear();
    }
    void add(const std::string& text) {
        FTDocument& doc = *editor.getDoc();
        auto p = std::make_shared<FTParagraph>(&editor, doc.getParagraphCount(), 0);
        doc.paragraphs.push_back(p);
        p->setAlignment(1);
        // Whatever items a new paragraph starts with are removed, leaving the text run added below
        // as its content.
        p->clearItems(-1);
        auto r = std::make_shared<FTStyleRun>(&editor, toText(QString::fromStdString(text)), true, -1);
        r->setFont(QStringLiteral("Times New Roman"));
        r->setFontSize(12);
        p->addObject(r);
        p->updatePositions(true);
    }
    // The match is exact, so a blended pixel at the edge of a letter or shape does not count.
    static bool isColour(const QImage& image, int x, int y, QColor colour) { return image.pixelColor(x, y) == colour; }

    FormattedText editor;
    std::shared_ptr<clsScript> script;
    std::shared_ptr<clsScript> other;
};
