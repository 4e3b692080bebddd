/*
 * Fills the segmented toolbar with the editor's buttons when the base class opens. The base's open
 * hook runs FillBar, which loads the segment pictures, walks a table that yields one item per row,
 * keeps each button in its member and loads the logo. This class's own OpenEvent comes last, so
 * its handlers find the members set.
 */
#include "editor/window/clsScriptEditorToolbar.h"

#include "common/FLM_Resources.h"
#include "platform/Picture.h"

#include <QDebug>

namespace {

// A missing picture is logged and returned as none; the bar then simply lacks that picture.
std::shared_ptr<Picture> load(const QString& path) {
    auto picture = FLM_Resources::GetPNG(path);
    if (!picture)
        qWarning().noquote() << QStringLiteral("Editor toolbar: missing picture \"%1\"").arg(path);
    return picture;
}

} // namespace

clsScriptEditorToolbar::clsScriptEditorToolbar(QWidget* parent) : clsToolbar(parent) {
    // The base raises its hook once it has placed the bar and set its colours.
    clsToolbar::OpenEvent = [this] { FillBar(); };
}

void clsScriptEditorToolbar::FillBar() {
    pictSingleButton = load(QStringLiteral("EditorIcons/picSingleButton.png"));
    pictLeftButton = load(QStringLiteral("EditorIcons/picLeftButton.png"));
    pictCenterButton = load(QStringLiteral("EditorIcons/picCenterButton.png"));
    pictRightButton = load(QStringLiteral("EditorIcons/picRightButton.png"));

    using Item = clsToolbarItem;
    struct Row {
        std::shared_ptr<Item>* property; // none for a spacer
        const char* caption;
        Item::enToolbarItemType kind;
        const char* icon; // the picture's name inside EditorIcons/, without ".png"
    };
    // The row order fixes the index that Action reports, and spacers count too: Prompt is 0, New
    // is 2, Search is 9. Moving or adding a row shifts the later indexes. The left, center and
    // right kinds must match a button's place in its group.
    const Row rows[] = {
        {&tiPrompt, "Prompt", Item::SingleButton, "picPrompt"},
        {nullptr, "", Item::Spacer, nullptr},
        {&tiNew, "New", Item::LeftButton, "picDocumentNew"},
        {&tiOpen, "Open", Item::CenterButton, "picDocumentOpen"},
        {&tiSave, "Save", Item::CenterButton, "picDocumentSave"},
        {&tiSaveAs, "Save As", Item::CenterButton, "picDocumentSaveAs"},
        {&tiRevert, "Revert", Item::CenterButton, "picDocumentRevert"},
        {&tiPrint, "Print", Item::RightButton, "picPrint"},
        {nullptr, "", Item::Spacer, nullptr},
        {&tiFind, "Search", Item::SingleButton, "picFind"},
        {nullptr, "", Item::Spacer, nullptr},
        {&tiUndo, "Undo", Item::LeftButton, "picUndo"},
        {&tiRedo, "Redo", Item::RightButton, "picRedo"},
        {nullptr, "", Item::Spacer, nullptr},
        {&tiCopy, "Copy", Item::LeftButton, "picCopy"},
        {&tiPaste, "Paste", Item::CenterButton, "picPaste"},
        {&tiCut, "Cut", Item::CenterButton, "picCut"},
        {&tiDelete, "Delete", Item::RightButton, "picDelete"},
    };
    for (const Row& r : rows) {
        if (!r.property) {
            Append(std::make_shared<Item>(Item::Spacer, QString(), nullptr, nullptr));
            continue;
        }
        // "picPrompt" leads to EditorIcons/picPrompt.png and EditorIcons/picPromptDisabled.png.
        const QString base = QStringLiteral("EditorIcons/") + QString::fromLatin1(r.icon);
        auto item = std::make_shared<Item>(r.kind, QString::fromLatin1(r.caption), load(base + QStringLiteral(".png")),
                                           load(base + QStringLiteral("Disabled.png")));
        *r.property = item;
        Append(item);
    }
    pictLogoRightSide = load(QStringLiteral("EditorIcons/picLogo.png"));
    OpenEvent();
}
