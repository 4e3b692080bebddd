#pragma once
// A real script editor window for the text-command tests: shown and active, with a script of
// its own, fresh settings, and pop-up menus and message dialogs answered by the test.
#include "common/FLM_Preferences.h"
#include "scripts/clsScript.h"
#include "scripts/clsScriptManager.h"
#include "editor/window/winScriptEditor.h"
#include "platform/MessageDialog.h"
#include "platform/MessageSheet.h"
#include "platform/PopupMenuChooser.h"
#include "platform/Text.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "support/WindowTestSupport.h"

#include <QByteArray>
#include <QPointer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <string>

class EditorWindowTest : public ::testing::Test {
public:
    void SetUp() override {
        FLM_Preferences::Clear();
        FLM_Preferences::TestSetup();
        // Closing a modified script: "Don't Save".
        setMessageSheetHandler([](const MessageSheetRequest&) { return 3; });
        w = openEditor();
        ASSERT_TRUE(w);
        ASSERT_TRUE(testsupport::showActive(w));
    }
    void TearDown() override {
        for (QPointer<winScriptEditor>& e : editors)
            if (e)
                e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setMessageSheetHandler({});
        setPopupMenuHandler(nullptr);
        MessageDialog::setResponderForTesting(nullptr);
        FLM_Preferences::Clear();
    }

    // A new editor window with an unmodified script, as File > New makes one.
    winScriptEditor* openEditor() {
        auto script = std::make_shared<clsScript>();
        script->ScriptManager = &manager;
        script->setTitle(QStringLiteral("Untitled %1").arg(editors.size() + 1));
        winScriptEditor* editor = winScriptEditor::Create();
        editor->setScript(script);
        script->Editor = editor;
        script->setModified(false);
        manager.AddOpenScript(script);
        editors.push_back(editor);
        return editor;
    }

    FTDocument& doc() { return *w->getDoc(); }
    // Text with "\r" between paragraphs; the script unmodified afterwards.
    void load(const QString& text) {
        w->setText(text);
        w->Script()->setModified(false);
    }
    void select(int p0, int o0, int p1, int o1) { doc().selectSegment(p0, o0, p1, o1); }

    // "sel p,o..p,o caret p,o" or "caret p,o".
    std::string state() {
        FTInsertionOffset s = FTInsertionOffset::unsetOf(&doc()), e = FTInsertionOffset::unsetOf(&doc());
        doc().getSelectionRange(s, e);
        const FTInsertionOffset c = doc().getInsertionOffset();
        auto at = [](const FTInsertionOffset& p) { return std::to_string(p.paragraph) + "," + std::to_string(p.offset); };
        return (s.isSet() && e.isSet() ? "sel " + at(s) + ".." + at(e) + " " : std::string()) + "caret " + at(c);
    }

    // The saved script's paragraphs and runs: "[fi=… ls=…] text{b i u st f=… s=…}text{…}|[…] …"; the
    // font is shown when not "Times New Roman", the size when not 12; empty runs are left out.
    static std::string dump(const QString& xml) {
        QXmlStreamReader r(xml);
        std::string out;
        bool inParagraphs = false;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const auto a = r.attributes();
            if (r.name() == QLatin1String("Paragraphs")) {
                inParagraphs = true;
            } else if (inParagraphs && r.name() == QLatin1String("FTParagraph")) {
                QStringList head;
                for (const char* f : {"fi", "ls"})
                    if (a.hasAttribute(QLatin1String(f)))
                        head << QLatin1String(f) + QLatin1Char('=') + a.value(QLatin1String(f)).toString();
                out += (out.empty() ? "[" : "|[") + head.join(' ').toStdString() + "]";
            } else if (inParagraphs && r.name() == QLatin1String("FTStyleRun")) {
                const QString text = QString::fromUtf8(QByteArray::fromBase64(a.value("t").toLatin1()));
                if (text.isEmpty())
                    continue;
                QStringList flags;
                for (const char* f : {"b", "i", "u", "st"})
                    if (a.value(QLatin1String(f)) == QLatin1String("true"))
                        flags << QLatin1String(f);
                if (a.value("f") != QLatin1String("Times New Roman"))
                    flags << "f=" + a.value("f").toString();
                if (a.value("s") != QLatin1String("12"))
                    flags << "s=" + a.value("s").toString();
                if (out.back() == ']')
                    out += " ";
                out += text.toStdString() + "{" + flags.join(' ').toStdString() + "}";
            }
        }
        return out;
    }
    std::string saved() { return dump(w->getXML()); }

    clsScriptManager manager;
    QPointer<winScriptEditor> w;
    std::vector<QPointer<winScriptEditor>> editors;
};
