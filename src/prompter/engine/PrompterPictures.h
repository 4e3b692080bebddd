#pragma once
// The prompter's compiled-in artwork, read by its slash-separated resource path
// ("PrompterIcons/picPlay.png").
#include <QString>

#include <memory>

class Picture;

namespace PrompterPictures {

// The PNG picture at path among the program's resources; null, without an error, when it is
// missing or is no readable picture.
std::shared_ptr<Picture> GetPNG(const QString& path);

} // namespace PrompterPictures
