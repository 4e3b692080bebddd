#include "prompter/engine/PrompterPictures.h"

#include "platform/Picture.h"

#include <QFile>

std::shared_ptr<Picture> PrompterPictures::GetPNG(const QString& path) {
    QFile file(QStringLiteral(":/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return Picture::fromPNG(file.readAll());
}
