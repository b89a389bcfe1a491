#pragma once

// `--screen NAME`: a screen opened over the home screen once the boot has handed over, as the
// home screen's own buttons would open it; for designers and screenshots.

#include <string>

namespace zorvat {

void OpenOverHome(std::string screen);

}  // namespace zorvat
