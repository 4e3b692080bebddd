#include "prompter/engine/mPrompter.h"

namespace mPrompter {
void ShowStandBy(QWidget*) {}
void CloseStandBy() {}
} // namespace mPrompter
