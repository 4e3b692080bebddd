#pragma once
// The editor toolbar's pictures: its fourteen icons with their disabled looks, the four
// button segments and the logo, each under the resource path the toolbar loads.
#include <QImage>
#include <QString>
#include <functional>
#include <map>

std::map<QString, std::function<QImage()>> editorToolbarPictures();
