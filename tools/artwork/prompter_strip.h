#pragma once
// The prompter's control-strip pictures ("PrompterIcons/…") and the editor's small logo: flat
// shapes of whole pixels without antialiasing, each pixel in or out by its centre. They are
// written as plain PNG (no row filters, deflate level 9), so the files stay the same bytes
// on every machine with the project's zlib.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <map>

std::map<QString, std::function<QImage()>> prompterStripPictures();

// image (32-bit, not premultiplied) as an 8-bit RGBA PNG: IHDR, one IDAT, IEND.
QByteArray plainPng(const QImage& image);
