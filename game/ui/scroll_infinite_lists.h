#pragma once

#include "engine/input/callback_list.h"
#include "game/ui/scroll_infinite.h"

namespace UISystem {

/// The reusable horizontal carousel: element i at x = i·(w + Spacing) from the left edge, copies
/// of its children until twice ElementShowCount, started on creation, and every snap; the glide
/// and the spin keep the list's group from taking touches while they run.
class ScrollInfiniteHorizontal : public ScrollInfinite {
public:
    ScrollInfiniteHorizontal()
        : ScrollInfinite({.duplicate = true, .blocksWhileSnapping = true, .reusable = true}) {}
    ScrollInfiniteHorizontal(const ScrollInfiniteHorizontal&) = default;

    engine::CallbackList<int> OnFocusedChanged;

    using ScrollInfinite::Snap;
    using ScrollInfinite::SnapBackward;
    using ScrollInfinite::SnapForward;
    using ScrollInfinite::SnapSlowly;
    using ScrollInfinite::SnapWheel;

    void Awake() override;

protected:
    void ReportFocus(int index, int previous) override;
};

/// The reusable vertical carousel: element i at y = −i·(h + Spacing) from the top edge; the
/// visible set follows each scroll change; it reports focus 0 once at the start, and its spin
/// ends without a new focus.
class ScrollInfiniteVertical : public ScrollInfinite {
public:
    ScrollInfiniteVertical()
        : ScrollInfinite(
              {.vertical = true, .duplicate = true, .refreshEveryFrame = false, .reusable = true}) {}
    ScrollInfiniteVertical(const ScrollInfiniteVertical&) = default;

    engine::CallbackList<int> OnFocusedChanged;

    using ScrollInfinite::SnapBackward;
    using ScrollInfinite::SnapForward;
    using ScrollInfinite::SnapSlowly;
    void SnapWheel(int elementIndex) { SnapWheelVertical(elementIndex); }

    void Awake() override;
    void Start() override;

protected:
    void ReportFocus(int index, int previous) override;
};

/// A carousel bound to one kind of element, started by its screen; it reports the focus as
/// (new, previous) before the touches follow it.
class ScrollInfiniteBound : public ScrollInfinite {
public:
    engine::CallbackList<int, int> OnFocusedChanged;
    using ScrollInfinite::Initialize;

protected:
    explicit ScrollInfiniteBound(Kind kind) : ScrollInfinite(kind) {}
    ScrollInfiniteBound(const ScrollInfiniteBound& other) : ScrollInfinite(other) {}
    void ReportFocus(int index, int previous) override { OnFocusedChanged.Invoke(index, previous); }
};

/// The modes of the level selection: horizontal, no copies, no snaps.
class UIModeScrollMode : public ScrollInfiniteBound {
public:
    UIModeScrollMode() : ScrollInfiniteBound({.reportsPairs = true}) {}
    UIModeScrollMode(const UIModeScrollMode&) = default;
};

/// The songs of a mode: vertical, with copies (each keeps the song of the element it copies), no
/// snaps.
class UIModeScrollSong : public ScrollInfiniteBound {
public:
    UIModeScrollSong() : ScrollInfiniteBound({.vertical = true, .duplicate = true, .reportsPairs = true}) {}
    UIModeScrollSong(const UIModeScrollSong&) = default;
};

/// A list of shop items: horizontal, no copies; the glide and the spin end on the focus. The
/// shop's two lists (game/screens/ui_shop_scroll.h) bind it to their elements.
class UIShopScroll : public ScrollInfiniteBound {
public:
    using ScrollInfinite::Snap;
    using ScrollInfinite::SnapSlowly;
    using ScrollInfinite::SnapWheel;

protected:
    UIShopScroll() : ScrollInfiniteBound({.reportsPairs = true, .snapsSetFocus = true}) {}
    UIShopScroll(const UIShopScroll&) = default;
};

}  // namespace UISystem
