#pragma once

#include "engine/core/component.h"

namespace ZorvatGameplay {

/// The host of the routines that CoroutineHelper starts; it has no behaviour of its own.
class CoroutineHelperMono : public engine::Behaviour {};

}  // namespace ZorvatGameplay
