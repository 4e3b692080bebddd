#!/bin/sh
# Writes the RTF files of the import tests from their sources beside them, with the programs
# that other people's RTF comes from: LibreOffice (from HTML, and from a Word file that pandoc
# makes) and pandoc. Run it in this folder after changing a source.
set -e
profile=$(mktemp -d)
out=$(mktemp -d)
soffice -env:UserInstallation=file://$profile --headless --infilter="HTML (StarWriter)" \
    --convert-to rtf --outdir "$out" libreoffice-page.html
pandoc -s interop-page.md -o "$out/word-page.docx"
soffice -env:UserInstallation=file://$profile --headless --convert-to rtf --outdir "$out" "$out/word-page.docx"
pandoc -s -t rtf interop-page.md -o pandoc-page.rtf
cp "$out/libreoffice-page.rtf" "$out/word-page.rtf" .
rm -rf "$profile" "$out"
