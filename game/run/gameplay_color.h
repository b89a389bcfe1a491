#pragma once

#include <memory>
#include <vector>

#include "game/core/singleton_scriptable.h"
#include "game/run/season_color.h"

namespace ZorvatGameplay {

/// The data asset of the four seasons' looks, one set per season.
class GameplayColor : public SingletonScriptable<GameplayColor> {
public:
    static constexpr const char* kAssetClass = "GameplayColor";
    /// Reads "SeasonColors": [{"SeasonID": 0..3, "Background": "resource path of a picture",
    /// "ColorAttack": {"r": .., "g": .., "b": .., "a": ..}, ...}, ...].
    static std::unique_ptr<GameplayColor> ReadAsset(const engine::JsonValue& root);

    std::vector<SeasonColor> SeasonColors;
    /// The same seasons in the colour-blind safe palette ("ColorBlindColors": one set of the five
    /// colours): warnings blue and dim, harmful parts bright yellow, told apart by lightness as
    /// well as hue.
    std::vector<SeasonColor> ColorBlindColors;

    /// The first set of the season, in the colour-blind palette when the player chose it; none
    /// when the list has no set for it (or there is no asset).
    static const SeasonColor* GetColor(SeasonID id);
};

}  // namespace ZorvatGameplay
