#include "prompter/windows/PrompterDirectDisplay.h"

#include "app/mKeys.h"
#include "platform/KeyCodes.h"
#include "platform/RuntimeException.h"
#include "prompter/engine/ccScriptPrompter.h"
#include "prompter/windows/clsPrompterCanvas.h"
#include "prompter/windows/clsPrompterDirectRenderer.h"

#include <QKeyEvent>

PrompterKeyField::PrompterKeyField(QWidget* parent) : QLineEdit(parent) {
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool PrompterKeyField::event(QEvent* event) {
    // Menu shortcuts (File > Close, the Window items) go to the menus, never to the field.
    if (event->type() == QEvent::ShortcutOverride) {
        event->ignore();
        return false;
    }
    // Tab would move the focus away from the field.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QLineEdit::event(event);
}

void PrompterKeyField::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyCodes::OldKey> key = KeyCodes::fromQt(event->key(), event->modifiers(), event->text());
    if (key && KeyDown)
        KeyDown(key->key);
    // Taken or not, nothing is typed into the field.
    event->accept();
}

void PrompterKeyField::inputMethodEvent(QInputMethodEvent* event) { event->accept(); }

PrompterDirectDisplay::PrompterDirectDisplay(QWidget* host, bool isMiniPrompter)
    : m_host(host), m_ccPrompter(std::make_unique<ccScriptPrompter>(isMiniPrompter)) {
    m_ccPrompter->bMiniPrompter = isMiniPrompter;
    m_efKeyPress = new PrompterKeyField(host);
    m_efKeyPress->setGeometry(-122, -27, 80, 22);
    m_cvPrompter = new clsPrompterCanvas(host);
    m_cvPrompter->setGeometry(95, 62, 336, 313);
    m_ccPrompter->Open();
    RouteInput();
}

PrompterDirectDisplay::~PrompterDirectDisplay() {
    // The timer refers to the window, which is going: the container closes first.
    m_ccPrompter->Close();
    delete m_cvPrompter;
    delete m_efKeyPress;
}

void PrompterDirectDisplay::Open(IPrompterWindow* window) {
    m_ccPrompter->SetPrompterWindow(window);
    m_oRenderer = std::make_unique<clsPrompterDirectRenderer>(m_ccPrompter->oPrompter());
}

void PrompterDirectDisplay::Place(int width, int height) {
    m_cvPrompter->setGeometry(0, 0, width, height);
    m_ccPrompter->PrompterResized(m_cvPrompter->width(), m_cvPrompter->height());
}

void PrompterDirectDisplay::Render(clsPrompterCanvas* talentCanvas) {
    requireObject(m_oRenderer.get(), "frame composer")->Render(*m_cvPrompter, talentCanvas);
}

bool PrompterDirectDisplay::Press(clsPrompterCanvas& canvas, QWidget* bounds, int x, int y, bool withStrip) {
    clsPrompter& engine = m_ccPrompter->oPrompter();
    if (withStrip && engine.InControlArea(x, y))
        return engine.MouseDown(x, y);
    const int left = canvas.x(), top = canvas.y();
    if (x < 0 || x > bounds->width() || y < top || y > bounds->height())
        return false;
    if (engine.InCueAdjustmentRegion(x - left, y - top)) {
        m_ccPrompter->ChangeCuePosition(y - top);
        return false;
    }
    m_ccPrompter->HandleMouse(canvas.isContextualClick() ? mKeys::kRightClick : mKeys::kLeftClick);
    return false;
}

bool PrompterDirectDisplay::Wheel(int deltaY) {
    m_ccPrompter->HandleMouse(deltaY > 0 ? mKeys::kScrollWheelDown : deltaY < 0 ? mKeys::kScrollWheelUp : mKeys::kNone);
    return false;
}

bool PrompterDirectDisplay::Key(const QString& key) {
    m_ccPrompter->HandleKeyDown(key);
    return true;
}

void PrompterDirectDisplay::RouteInput() {
    clsPrompterCanvas& canvas = *m_cvPrompter;
    clsPrompter& engine = m_ccPrompter->oPrompter();
    canvas.MouseDown = [this, &canvas](int x, int y) { return Press(canvas, m_host, x, y, true); };
    canvas.MouseDrag = [&engine](int x, int y) { engine.MouseDrag(x, y); };
    canvas.MouseUp = [&engine](int x, int y) { engine.MouseUp(x, y); };
    canvas.MouseMove = [&engine, &canvas](int x, int y) { engine.MouseMove(x - canvas.x(), y - canvas.y()); };
    canvas.MouseExit = [&engine] { engine.MouseExit(); };
    canvas.MouseWheel = [this](int, int, int, int deltaY) { return Wheel(deltaY); };
    m_efKeyPress->KeyDown = [this](const QString& key) { return Key(key); };
}

void PrompterDirectDisplay::RouteTalentInput(clsPrompterCanvas& canvas, PrompterKeyField& field, QWidget* bounds) {
    canvas.MouseDown = [this, &canvas, bounds](int x, int y) { return Press(canvas, bounds, x, y, false); };
    canvas.MouseWheel = [this](int, int, int, int deltaY) { return Wheel(deltaY); };
    field.KeyDown = [this](const QString& key) { return Key(key); };
}
