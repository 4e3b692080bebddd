/*
 * Hands each path unchanged to FLM_Resources, which does the lookup.
 */
#include "prompter/engine/PrompterPictures.h"

#include "common/FLM_Resources.h"
#include "platform/Picture.h"

std::shared_ptr<Picture> PrompterPictures::GetPNG(const QString& path) { return FLM_Resources::GetPNG(path); }
