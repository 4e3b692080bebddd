#pragma once
// A real text control in a real window for the undo tests, with small scripts of user actions
// and the recording calls the control's formatting commands make.
#include "support/ControlWindowFixture.h"
#include "platform/FTScrollbar.h"
#include "platform/Text.h"
#include "textengine/control/FormattedText.h"
#include "textengine/control/FormattedTextCanvas.h"
#include "textengine/document/FTDocument.h"
#include "textengine/paragraph/FTParagraph.h"
#include "textengine/undo/FTCUndoManager.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace undotest {

class UndoControlTest : public ControlWindowFixture {
public:
    qint64 ticks = 1000;
    // Ticks each reading of the clock moves on.
    qint64 tickStep = 100;

    void SetUp() override {
        ControlWindowFixture::SetUp();
        control.tickCount = [this] { return ticks += tickStep; };
        showControl();
    }

    FTCUndoManager& history() { return *control.getUndoManager(); }

    std::string selection() {
        if (!doc().isSelected(false))
            return "";
        FTInsertionOffset s, e;
        doc().getSelectionRange(s, e);
        return std::to_string(s.paragraph) + "," + std::to_string(s.offset) + "-" + std::to_string(e.paragraph) +
               "," + std::to_string(e.offset);
    }
    // The document's page set-up and paragraphs as engine XML (run texts decoded, empty runs
    // left out), for comparing content.
    std::string content() { return readable(doc().getXML()); }
    static std::string readable(const QString& xml, bool withEmptyRuns = false) {
        const qsizetype page = xml.indexOf(QLatin1String("<FTDocument"));
        const qsizetype pageEnd = xml.indexOf(QLatin1Char('>'), page);
        const qsizetype paragraphs = xml.indexOf(QLatin1String("<Paragraphs"));
        QString shown = xml.mid(page, pageEnd - page + 1) + xml.mid(paragraphs);
        // Run texts readable: t="Base64" shown as its text.
        static const QRegularExpression text(QStringLiteral(" t=\"([^\"]*)\""));
        QString out;
        qsizetype last = 0;
        for (auto it = text.globalMatch(shown); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += shown.mid(last, m.capturedStart() - last);
            out += QStringLiteral(" t='%1'").arg(QString::fromUtf8(QByteArray::fromBase64(m.captured(1).toLatin1())));
            last = m.capturedEnd();
        }
        out += shown.mid(last);
        // An empty run carries no content (its style only binds typing in an empty paragraph).
        static const QRegularExpression emptyRun(QStringLiteral("<FTStyleRun [^>]* t=''/>"));
        if (!withEmptyRuns)
            out.remove(emptyRun);
        out.replace(QLatin1String("<FTParagraph "), QLatin1String("\n<FTParagraph "));
        return out.toStdString();
    }

    // Loads "|"-separated paragraphs and puts the caret there (a fresh history).
    void load(const QString& t, int paragraph = 0, int offset = 0) {
        QString s = t;
        s.replace(QLatin1Char('|'), QLatin1Char('\r'));
        control.setText(s);
        control.setInsertionPoint(paragraph, offset, true);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(canvas, k, m); }
    void type(const QString& t) {
        for (const QChar c : t) {
            if (c == QLatin1Char('|'))
                key(Qt::Key_Return);
            else if (c == QLatin1Char('\t'))
                key(Qt::Key_Tab);
            else if (c.unicode() > 0xFF) // no key of its own: the text alone, as an input method sends it
                QTest::sendKeyEvent(QTest::Click, canvas, Qt::Key_unknown, QString(c), Qt::NoModifier);
            else
                QTest::keyClicks(canvas, QString(c));
        }
    }
    void select(int p1, int o1, int p2, int o2) { doc().selectSegment(p1, o1, p2, o2); }

    // What the control's character commands record: the range (the selection), its XML
    // before and after the change.
    void bold(bool on = true) {
        FTInsertionOffset s, e;
        doc().getSelectionRange(s, e);
        const QString before = doc().getXML(s, e);
        doc().changeBoldStyle(s, e, on);
        history().saveContent(QStringLiteral("Bold"), s, e, before, doc().getXML(s, e));
        control.TextChanged();
        control.update(true, true, 0);
    }
    // What the control's paragraph commands record: two calls around the change.
    void align(int alignment, const QString& name) {
        history().saveOriginalParagraph(name);
        doc().setParagraphAlignment(alignment);
        history().saveNewParagraph();
        control.update(true, true, 0);
    }
};

} // namespace undotest
