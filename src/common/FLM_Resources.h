#pragma once
// The program's resources: the artwork and documents compiled in with Qt's resource system,
// reached by slash-separated paths such as "Images/picSplash.png".
#include <QString>
#include <memory>

class Picture;

namespace FLM_Resources {

// The item (file or folder) at path inside the resources, found component by component; ""
// when the resources or any component is missing. The result opens with QFile / QDir.
QString GetResource(const QString& path);

// The PNG picture at path, its transparency as the picture's mask; nullptr when the file is
// missing or not a readable PNG within the picture limits.
std::shared_ptr<Picture> GetPNG(const QString& path);

// The resources folder ("" when there is none); ":/orlenta" unless a test set another.
QString Root();
// Points every later lookup at folder; an empty string restores the compiled-in resources.
void SetRootForTesting(const QString& folder);

} // namespace FLM_Resources
