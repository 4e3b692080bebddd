#pragma once
// The open and save choosers. File types are registered by name with their extensions; a
// filter text of names ("a;b;") limits a chooser to those types. Tests answer through
// setFileChooserHandler.
#include "platform/FileReference.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

struct FileChooserRequest {
    bool save = false;
    QWidget* window = nullptr; // save: the sheet's window; null: application-modal
    QString title;
    QString folder;        // first folder shown
    QString suggestedName; // save: the name offered
    QString filter;        // type names separated by ";"
    QString defaultSuffix; // save: added to a name without extension (no dot)
};

// Registers a type for the choosers; extensions with dots, separated by ";". Registering a
// name again replaces its extensions.
void registerFileChooserType(const QString& name, const QString& extensions);
// How many registrations were made in this run (a registry check for tests).
int fileChooserRegistrationCount();
// The chooser's name filters for a filter text: every type first ("Name (*.a *.b)"), preceded
// by one entry of all their patterns when there are several; unknown names are skipped.
QStringList fileChooserNameFilters(const QString& filter);

// Shows the chooser and waits; the chosen file, or nullopt when cancelled. The save chooser
// asks before replacing a file.
std::optional<FileReference> chooseFile(const FileChooserRequest& request);
void setFileChooserHandler(std::function<std::optional<FileReference>(const FileChooserRequest&)> handler);
