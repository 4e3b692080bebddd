/*
 * Keeps a process-wide table from type names to file patterns and turns a request into a modal
 * dialog, unless an installed handler answers in its place. Names are looked up when the dialog's
 * filters are built, so a type has to be registered before a chooser that uses it is shown.
 */
#include "platform/FileChooser.h"

#include <QFileDialog>
#include <QHash>

namespace {

struct Registry {
    QHash<QString, QStringList> patterns; // name -> "*.ext"
    int registrations = 0;
};

Registry& registry() {
    // Made on the first call, so registering also works from static initialisers in other source
    // files.
    static Registry r;
    return r;
}

std::function<std::optional<FileReference>(const FileChooserRequest&)>& handlerSlot() {
    static std::function<std::optional<FileReference>(const FileChooserRequest&)> handler;
    return handler;
}

} // namespace

void registerFileChooserType(const QString& name, const QString& extensions) {
    QStringList patterns;
    // The leading dot is optional and empty pieces are dropped: "txt;;.md" gives "*.txt" and
    // "*.md".
    for (const QString& ext : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + (ext.startsWith(QLatin1Char('.')) ? ext : QLatin1Char('.') + ext);
    registry().patterns.insert(name, patterns);
    // Counts calls rather than names, so replacing a type's extensions raises it too.
    ++registry().registrations;
}

int fileChooserRegistrationCount() { return registry().registrations; }

QStringList fileChooserNameFilters(const QString& filter) {
    QStringList filters;
    QStringList all;
    for (const QString& name : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const auto it = registry().patterns.constFind(name);
        if (it == registry().patterns.cend())
            continue;
        filters << QStringLiteral("%1 (%2)").arg(name, it->join(QLatin1Char(' ')));
        all << *it;
    }
    // For "a;b;" with .x and .y the list is "All Supported Files (*.x *.y)", "a (*.x)", "b (*.y)".
    // The dialog starts on the first entry, so files of both types show at once.
    if (filters.size() > 1)
        filters.prepend(QStringLiteral("All Supported Files (%1)").arg(all.join(QLatin1Char(' '))));
    return filters;
}

std::optional<FileReference> chooseFile(const FileChooserRequest& request) {
    if (handlerSlot())
        return handlerSlot()(request);
    QFileDialog dialog(request.window, request.title, request.folder);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setWindowModality(request.window ? Qt::WindowModal : Qt::ApplicationModal);
    const QStringList filters = fileChooserNameFilters(request.filter);
    // When no name in the filter is registered, no filter is set and the dialog shows files of
    // every type.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (request.save && !request.suggestedName.isEmpty())
        dialog.selectFile(request.suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return FileReference(dialog.selectedFiles().first());
}

void setFileChooserHandler(std::function<std::optional<FileReference>(const FileChooserRequest&)> handler) {
    // An empty function removes the handler and brings the dialog back.
    handlerSlot() = std::move(handler);
}
